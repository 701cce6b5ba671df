// The private calendar, rows and PDF paths of the printing tests.
#include "calendar/print/dialog/tests/print_fixture.h"

#include <optional>

#include "platform/com/host.h"
#include "platform/text/text.h"

// Only the date and hour are set; the other fields keep DateTime's defaults.
platform::DateTime PrintTest::Now() {
  platform::DateTime local;
  local.year = 2003;
  local.month = 1;
  local.day = 8;
  local.hour = 10;
  return local;
}

void PrintTest::SetUp() {
  try {
    // A failure to build the private calendar becomes a test failure, and FAIL returns from SetUp
    // before anything else is set up.
    calendar_ = std::make_unique<PrivateCalendar>();
  } catch (const std::exception& error) {
    FAIL() << error.what();
  }
  // The component from the medium directory must register with S_OK; ASSERT stops SetUp before
  // set_ exists.
  ASSERT_EQ(platform::com::CallRegistrationExport(std::string(TAVLO_MEDIUM_DIR) + "/Feldora.ocx", "DllRegisterServer"),
            std::optional<platform::com::HRESULT>(platform::com::S_OK));
  set_ = std::make_unique<CCalendarSet>();
}

void PrintTest::TearDown() {
  // The set is released before the calendar it reads.
  set_.reset();
  calendar_.reset();
}

void PrintTest::AddRows(const std::vector<PrintRow>& rows) {
  // A separate writer set adds the rows, so set_ and its cursor are not used for writing.
  CCalendarSet writer;
  writer.ImportTarget();
  writer.BeginTrans();
  for (const PrintRow& row : rows) {
    writer.AddNew();
    writer.m_Year = row.year;
    writer.m_Month = row.month;
    writer.m_Day = row.day;
    writer.m_Date = platform::text::Format("%.4d-%.2d-%.2d", row.year, row.month, row.day);
    writer.m_Subject = row.subject;
    writer.m_USA_Time = row.usaTime;
    writer.m_Euro_Time = CCalendarSet::EuroTime(row.usaTime);
    writer.m_Categories = "other";
    writer.m_Occurrence = row.occurrence;
    // A blank stamp gets a fresh one from the counter: the first is "2003-01-01-10-00-00-000001",
    // the next ends in 000002.
    writer.m_Creation_Timestamp =
        row.stamp.empty() ? platform::text::Format("2003-01-01-10-00-00-%.6d", ++stamps_) : row.stamp;
    writer.m_Find = row.find;
    writer.m_Text = row.text;
    writer.Update();
  }
  writer.CommitTrans();
}

// The PDFs go into the private calendar's directory, which the cancel test scans.
std::string PrintTest::Pdf(const std::string& name) const { return (calendar_->Directory() / name).string(); }

std::vector<std::string> PrintTest::Messages() const {
  std::vector<std::string> texts;
  for (const auto& call : boxes_.Calls()) texts.push_back(call.text);
  return texts;
}
