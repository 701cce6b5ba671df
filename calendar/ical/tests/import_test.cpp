// Files the import refuses whole, duplicates, and a large file in one
// transaction with the progress and Cancel.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "calendar/ical/ical_rule.h"
#include "calendar/ical/tests/ical_fixture.h"
#include "platform/text/text.h"

namespace {

using platform::text::Format;
using platform::ui::Icon;

std::string OneTimeEvent(int n) {
  return Format("BEGIN:VEVENT\r\nUID:event-%d\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:%.4d%.2d%.2dT%.2d%.2d00\r\n"
                "SUMMARY:Event %d\r\nEND:VEVENT\r\n",
                n, 2026 + n / 8000, 1 + n / 600 % 12, 1 + n / 20 % 28, n % 20, n % 60, n);
}

std::string EventsFile(int count) {
  std::string components;
  for (int n = 0; n < count; ++n) components += OneTimeEvent(n);
  return CalendarText(components);
}

struct RefusedCase {
  std::string name;
  std::string bytes;
  std::string why;  // a part of the message
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

const std::string kComplete = EventsFile(3);

const RefusedCase kRefused[] = {
    {"CutInAnEvent", kComplete.substr(0, kComplete.size() / 2), "it may be cut off"},
    {"CutInTheLastLine", kComplete.substr(0, kComplete.size() - 6), "it may be cut off"},
    {"EventNeverEnds", CalendarText("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20260310T090000\r\nSUMMARY:x\r\n"),
     "BEGIN and END lines do not match"},
    {"NotICalendar", "Subject,Date\r\nDentist,2026-03-10\r\nEND:VCALENDAR\r\n", "BEGIN and END lines do not match"},
    {"BinaryData", std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n\0\x01\x02\r\nEND:VCALENDAR\r\n", 47),
     "binary data"},
    {"EmptyFile", "", "it may be cut off"},
    {"LineOfTwoMegabytes",
     CalendarText("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20260310T090000\r\nDESCRIPTION:" + std::string(2 << 20, 'a') +
                  "\r\nEND:VEVENT\r\n"),
     "it holds a line longer than 1 MB"},
    {"NotUtf8", CalendarText("BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20260310T090000\r\nSUMMARY:Caf\xE9\r\nEND:VEVENT\r\n"),
     "its text is not UTF-8"},
};

class RefusedTest : public SqliteIcalTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedTest, ClearMessageAndNothingImported) {
  const RefusedCase& c = GetParam();
  const std::string path = PathOf(c.name + ".ics");
  WriteFileBytes(path, c.bytes);
  EXPECT_FALSE(transfer_->ImportCalendar(path));
  ASSERT_EQ(boxes_.Calls().size(), 1u);
  const std::string& message = boxes_.Calls()[0].text;
  EXPECT_EQ(message.find(path + "\nis not a valid iCalendar file: "), 0u) << message;
  EXPECT_NE(message.find(c.why), std::string::npos) << message;
  EXPECT_NE(message.find("Nothing was imported."), std::string::npos);
  EXPECT_EQ(boxes_.Calls()[0].icon, Icon::Error);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_EQ(scans_, 0);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedTest, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& param) { return param.param.name; });

// A pipe nobody writes into would hold the import for ever, a device
// such as /dev/zero would be read without end, and a file of gigabytes
// would be taken into memory whole: each is refused before it is read.
TEST_F(SqliteIcalTest, WhatCannotBeReadToItsEndIsRefusedUnread) {
  const std::string pipe = PathOf("pipe.ics");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string huge = PathOf("huge.ics");
  WriteFileBytes(huge, CalendarText(OneTimeEvent(1)));
  std::filesystem::resize_file(huge, 101u << 20);  // sparse: costs no disk
  const std::pair<std::string, std::string> cases[] = {
      {pipe, "Import data error: " + pipe + " is not a file."},
      {"/dev/zero", "Import data error: /dev/zero is not a file."},
      {huge, huge + "\nis not a valid iCalendar file: it is larger than 100 MB.\nNothing was imported."}};
  for (const auto& [path, message] : cases) {
    SCOPED_TRACE(path);
    const std::size_t before = boxes_.Calls().size();
    EXPECT_FALSE(transfer_->ImportCalendar(path));
    ASSERT_EQ(boxes_.Calls().size(), before + 1);
    EXPECT_EQ(boxes_.Calls().back().text, message);
  }
  EXPECT_TRUE(Rows().empty());
}

// Rules that name no date after their start, and BYSETPOS without another BY
// part, which files carry though no calendar can read it: libical takes up
// to a second to find each empty. Asked of it for every event, a file of 49
// of them held the import for 40 s, with Cancel answering only between
// events. Each is kept on its start date and named in the report; a rule
// that does name dates is walked as before.
TEST_F(SqliteIcalTest, RulesThatNameNoDateAreNamedWithoutBeingWalked) {
  const char* const unread[] = {"FREQ=MONTHLY;BYSETPOS=40", "FREQ=YEARLY;BYSETPOS=-1",
                                "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=9", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30",
                                "FREQ=MONTHLY;BYMONTH=4;BYMONTHDAY=31", "FREQ=MONTHLY;BYMONTHDAY=-30;BYMONTH=2",
                                "FREQ=YEARLY;BYMONTH=2,4;BYMONTHDAY=31"};
  constexpr int kEvents = 49;
  std::string components;
  for (int n = 0; n < kEvents; ++n) {
    components += Format("BEGIN:VEVENT\r\nUID:no-date-%d\r\nDTSTART:2026%.2d05T090000\r\nRRULE:%s\r\n"
                         "SUMMARY:No date %d\r\nEND:VEVENT\r\n",
                         n, 1 + n % 12, unread[n % std::size(unread)], n);
  }
  components +=
      "BEGIN:VEVENT\r\nUID:last-weekday\r\nDTSTART:20260130T090000\r\n"
      "RRULE:FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1;COUNT=3\r\nSUMMARY:Last weekday\r\nEND:VEVENT\r\n";
  const std::string path = PathOf("no-dates.ics");
  WriteFileBytes(path, CalendarText(components));

  const std::clock_t before = std::clock();
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  // Only a hang guard: the file takes a few milliseconds now.
  EXPECT_LT(static_cast<double>(std::clock() - before) / CLOCKS_PER_SEC, 10.0);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->imported, kEvents + 1);
  ASSERT_EQ(report->lines.size(), static_cast<std::size_t>(kEvents));
  for (int n = 0; n < kEvents; ++n) {
    const IcalReportLine& line = report->lines[static_cast<std::size_t>(n)];
    EXPECT_EQ(line.summary, Format("No date %d", n));
    EXPECT_EQ(line.reason.rfind("its RRULE not read: ", 0), 0u) << line.reason;
  }
  const std::string oneDate = "; recurs on one date only, stored as a one-time event";
  EXPECT_EQ(report->lines[0].reason, "its RRULE not read: BYSETPOS without another BY part" + oneDate);
  EXPECT_EQ(report->lines[2].reason, "its RRULE not read: BYSETPOS=9 is past the dates of every month" + oneDate);
  EXPECT_EQ(report->lines[3].reason, "its RRULE not read: no month of the rule has a day of its BYMONTHDAY" + oneDate);
  EXPECT_EQ(Rows().size(), static_cast<std::size_t>(kEvents + 3));
}

// Rules near the edge of what a period holds still have their dates read.
TEST(RuleNotWalked, OnlyRulesThatNameNoDate) {
  for (const char* rule : {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "FREQ=YEARLY;BYDAY=SU;BYSETPOS=53",
                           "FREQ=MONTHLY;BYMONTHDAY=31", "FREQ=MONTHLY;BYMONTHDAY=-31;BYMONTH=1,2",
                           "FREQ=WEEKLY;BYDAY=MO,WE;BYSETPOS=2", "FREQ=YEARLY;BYMONTH=3;BYDAY=SU;BYSETPOS=-5",
                           "FREQ=MONTHLY;BYDAY=MO;BYHOUR=9,17;BYSETPOS=10", "FREQ=DAILY;BYHOUR=9;BYSETPOS=1"}) {
    EXPECT_EQ(WhyRuleIsNotWalked(icalrecurrencetype_from_string(rule)), std::nullopt) << rule;
  }
}

using ImportTest = IcalTest;

TEST_P(ImportTest, ByteOrderMarkIsAccepted) {
  const std::string path = PathOf("bom.ics");
  WriteFileBytes(path, "\xEF\xBB\xBF" + CalendarText(OneTimeEvent(7)));
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->imported, 1);
  EXPECT_EQ(Rows().size(), 1u);
}

TEST_P(ImportTest, MissingFileIsNamed) {
  const std::string path = PathOf("missing.ics");
  EXPECT_FALSE(transfer_->ImportCalendar(path));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Import data error: " + path + " file not found.");
}

// A series whose third date is already in the calendar is left out whole;
// the other events go in, and the count follows the rows.
TEST_P(ImportTest, DuplicatesAreLeftOutAsWholeEvents) {
  // Event 41 is on 2026-01-03 at 1:41 am.
  ASSERT_TRUE(transfer_->ImportCalendar(WriteCalendar("first.ics", OneTimeEvent(41))));
  ASSERT_EQ(Rows().size(), 1u);
  ASSERT_EQ(Rows()[0].date, "2026-01-03");

  const std::string path = WriteCalendar(
      "second.ics", "BEGIN:VEVENT\r\nUID:s\r\nDTSTART:20260101T014100\r\nRRULE:FREQ=DAILY;COUNT=5\r\n"
                    "SUMMARY:Event 41\r\nEND:VEVENT\r\n" +
                        OneTimeEvent(41) + OneTimeEvent(2));
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->imported, 1);
  EXPECT_EQ(report->duplicates, 2);
  ASSERT_EQ(report->lines.size(), 2u);
  EXPECT_EQ(report->lines[0].outcome, IcalReportLine::Outcome::Duplicate);
  EXPECT_EQ(report->lines[0].summary, "Event 41");
  EXPECT_EQ(report->lines[0].date, "2026-01-01");
  EXPECT_EQ(report->lines[0].reason, "already in the calendar");
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(StoredCount(), 2);
  EXPECT_EQ(settings_->m_EventCount, 2);
  EXPECT_NE(report->Text().find("Duplicate\t2026-01-01\tEvent 41\talready in the calendar\n"), std::string::npos);
}

using LargeImportTest = SqliteIcalTest;

TEST_F(LargeImportTest, FiftyThousandEventsInOneTransactionWithProgress) {
  constexpr int kEvents = 50000;
  const std::string path = PathOf("large.ics");
  WriteFileBytes(path, EventsFile(kEvents));

  progress_.CancelAtPump(kEvents / 2);
  EXPECT_FALSE(transfer_->ImportCalendar(path));
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_EQ(progress_.closed, 1);
  EXPECT_TRUE(boxes_.Calls().empty());

  ScriptedProgress progress;
  CIcalTransfer transfer(*set_, *settings_, progress, [this] { ++scans_; });
  const std::optional<CIcalReport> report = transfer.ImportCalendar(path);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->imported, kEvents);
  EXPECT_EQ(StoredCount(), kEvents);
  EXPECT_EQ(settings_->m_EventCount, kEvents);
  EXPECT_EQ(progress.ranges, (std::vector<int>{kEvents}));
  EXPECT_EQ(progress.positions.back(), kEvents);
  EXPECT_EQ(progress.closed, 1);
  EXPECT_EQ(scans_, 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportTest, Engines(), EngineTestName);

}  // namespace
