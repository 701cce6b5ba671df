// Two calendars saving into one calendar on a PostgreSQL server at the same
// time, each a process of its own (saver_child): no row is lost, the count
// stays equal to the rows, and of two saves of the same event one wins
// whole. (An SQLite file is one user's: the program lets only one instance
// run.)
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/engines.h"
#include "platform/odbc/record_set.h"
#include "platform/ui/message_box.h"

namespace {

constexpr const char* kDuplicateWarning =
    "You already have event with the same Date,Time and Subject.|Please, cancel or change it.";

// One saver process; its output is read as lines.
class Saver final {
 public:
  explicit Saver(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv{const_cast<char*>(TAVLO_SAVER_CHILD)};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(TAVLO_SAVER_CHILD, argv.data());
      _exit(127);
    }
    close(out[1]);
    out_ = fdopen(out[0], "r");
  }
  ~Saver() {
    if (out_ != nullptr) std::fclose(out_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  Saver(const Saver&) = delete;
  Saver& operator=(const Saver&) = delete;

  // The next line, without its end; empty at the end of the output or after
  // a minute without one.
  std::string Line() {
    if (out_ == nullptr) return {};
    pollfd ready{fileno(out_), POLLIN, 0};
    if (poll(&ready, 1, 60000) != 1) return {};
    char buffer[4096];
    if (std::fgets(buffer, sizeof buffer, out_) == nullptr) return {};
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
  }

  // Every line up to the end of the output.
  std::vector<std::string> Rest() {
    std::vector<std::string> lines;
    for (std::string line = Line(); !line.empty(); line = Line()) lines.push_back(line);
    return lines;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

class ConcurrentSaveTest : public ::testing::Test {
 protected:
  void SetUp() override { OpenPrivateCalendar(Engine::PostgreSQL, calendar_); }

  std::string GoFile() const { return (calendar_->Directory() / "go").string(); }

  // Waits until both savers are connected, then lets them go together.
  void StartTogether(Saver& first, Saver& second) {
    ASSERT_EQ(first.Line(), "ready");
    ASSERT_EQ(second.Line(), "ready");
    std::ofstream(GoFile()).put('\n');
  }

  static std::string Single(const std::string& sql) {
    CCalendarSet reader;
    return reader.GetConnection().Query(sql).at(0).at(0).value_or("");
  }

  std::unique_ptr<PrivateCalendar> calendar_;
};

TEST_F(ConcurrentSaveTest, DifferentEventsFromTwoCalendarsAreAllStoredAndCounted) {
  constexpr int kEach = 500;
  Saver first({"distinct", "first", std::to_string(kEach), GoFile()});
  Saver second({"distinct", "second", std::to_string(kEach), GoFile()});
  StartTogether(first, second);

  const std::vector<std::string> expected{"saved " + std::to_string(kEach)};
  EXPECT_EQ(first.Rest(), expected);
  EXPECT_EQ(second.Rest(), expected);

  CCalendarSet reader;
  reader.ExportAll();
  std::set<std::string> subjects;
  for (; !reader.IsEOF(); reader.MoveNext()) subjects.insert(reader.m_Subject);
  EXPECT_EQ(reader.GetRecordCount(), 2 * kEach);
  EXPECT_EQ(subjects.size(), static_cast<std::size_t>(2 * kEach));
  EXPECT_EQ(subjects.count("first 0") + subjects.count("first 499") + subjects.count("second 0") +
                subjects.count("second 499"),
            4u);
  CLogonSet settings;
  settings.Open();
  EXPECT_EQ(settings.m_EventCount, 2 * kEach);
}

TEST_F(ConcurrentSaveTest, TheSameEventFromTwoCalendarsAtOnceIsStoredOnceWhole) {
  Saver first({"same", "first", GoFile()});
  Saver second({"same", "second", GoFile()});
  StartTogether(first, second);

  std::multiset<std::vector<std::string>> outcomes{first.Rest(), second.Rest()};
  const std::multiset<std::vector<std::string>> expected{{"saved 1"},
                                                         {std::string("box ") + kDuplicateWarning, "saved 0"}};
  EXPECT_EQ(outcomes, expected);

  EXPECT_EQ(Single("SELECT COUNT(*) FROM Appointment"), "30");
  EXPECT_EQ(Single("SELECT COUNT(DISTINCT \"Creation Timestamp\") FROM Appointment"), "1");
  EXPECT_EQ(Single("SELECT COUNT(*) FROM Appointment WHERE Find = 1"), "1");
  EXPECT_EQ(Single("SELECT EventCount FROM Format"), "30");
}

// A save or a deletion of an event whose rows another calendar is deleting
// in a transaction of its own waits for it, then fails saying so and leaves
// the table and the count as that calendar left them.
enum class Change { Save, Delete };

class MeetingAnotherDeletion : public ConcurrentSaveTest, public ::testing::WithParamInterface<Change> {};

TEST_P(MeetingAnotherDeletion, FailsCleanly) {
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scoped(boxes);
  CCalendarSet set;
  CLogonSet settings;
  settings.Open();
  settings.MoveFirst();
  CSettingsEventCount count(settings);
  CEventWriter writer(set, count);
  EventFields event;
  event.year = 2003;
  event.month = 3;
  event.day = 1;
  event.time = "9:00 am";
  event.subject = "Course";
  event.rule = "001,D,###,03012003,03072003";
  ASSERT_TRUE(writer.SaveEvent(event));
  event.identity = CCalendarSet::OneOccurrenceFilter(2003, 3, 4, Single("SELECT \"Creation Timestamp\" FROM Appointment"));

  platform::odbc::Connection other(set.ConnectString());
  other.BeginTrans();
  other.Execute("DELETE FROM Appointment WHERE Subject = 'Course'");
  other.Execute("UPDATE Format SET EventCount = EventCount - 7");
  std::thread commitLater([&other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.CommitTrans();
  });
  event.subject = "Course, room 4";
  const bool done = GetParam() == Change::Save ? writer.SaveEvent(event) : writer.DeleteEvent(event.identity);
  commitLater.join();

  EXPECT_FALSE(done);
  EXPECT_TRUE(writer.ChangedElsewhere());
  ASSERT_EQ(boxes.Calls().size(), 1u);
  EXPECT_EQ(boxes.Calls()[0].text,
            "This event was changed or deleted in another calendar meanwhile, so your change was not stored.\n"
            "The calendar now shows what is stored.");
  EXPECT_EQ(Single("SELECT COUNT(*) FROM Appointment"), "0");
  EXPECT_EQ(Single("SELECT EventCount FROM Format"), "0");
}

INSTANTIATE_TEST_SUITE_P(Changes, MeetingAnotherDeletion, ::testing::Values(Change::Save, Change::Delete),
                         [](const auto& change) { return std::string(change.param == Change::Save ? "Save" : "Delete"); });

}  // namespace
