// Files in the shapes other calendar programs write, each imported under
// two machine zones and compared, occurrence by occurrence from 1990 to
// 2040, with the same file expanded by an independent library (Debian's
// python3-icalendar and python3-recurring-ical-events). Every start the
// calendar holds differently must be named in the import report.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "calendar/ical/tests/ical_fixture.h"
#include "platform/text/text.h"

extern char** environ;

namespace {

using platform::text::Format;

constexpr const char* kFirstDate = "1990-01-01";
constexpr const char* kLastDate = "2040-12-31";

struct CorpusFile {
  const char* name;  // under corpus/
  int events;        // its VEVENTs
  int leftOut;       // of them: the cancelled occurrences
  bool exact;        // every event stored as the file gives it
};

const CorpusFile kFiles[] = {
    {"web_calendar.ics", 9, 1, false}, {"groupware.ics", 6, 0, false}, {"desktop.ics", 4, 0, false},
    {"holidays.ics", 8, 0, false},     {"phone.ics", 4, 0, false},     {"empty_properties.ics", 3, 0, true},
};

void PrintTo(const CorpusFile& file, std::ostream* os) { *os << file.name; }

const char* const kZones[] = {"Europe/Berlin", "America/New_York"};

// One start as the calendar shows it: its date and "all day" or HHMM.
struct Start {
  std::string date;
  std::string time;
  auto operator<=>(const Start&) const = default;
};

using StartsBySubject = std::map<std::string, std::vector<Start>>;

bool InYears(const std::string& date) { return date >= kFirstDate && date <= kLastDate; }

// The oracle's output for the file under the machine zone now set: lines
// of UID, summary, date and HH:MM or "all day", tab-separated.
std::string OracleOutput(const std::string& file) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::string interpreter = "/usr/bin/python3", script = TAVLO_ICAL_ORACLE, path = file;
  char* argv[] = {interpreter.data(), script.data(), path.data(), nullptr};
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string output;
  char buffer[4096];
  for (ssize_t n; spawned == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) output.append(buffer, n);
  ::close(pipeEnds[0]);
  int status = 0;
  if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    ADD_FAILURE() << "the oracle failed on " << file << " (python3-icalendar and python3-recurring-ical-events?)";
    return {};
  }
  return output;
}

StartsBySubject OracleStarts(const std::string& file) {
  StartsBySubject starts;
  std::istringstream lines(OracleOutput(file));
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    fields.resize(4);
    std::string time = fields[3];
    time.erase(std::remove(time.begin(), time.end(), ':'), time.end());
    starts[fields[1]].push_back({fields[2], time});
  }
  return starts;
}

StartsBySubject StoredStarts(const std::vector<BackupRow>& rows) {
  StartsBySubject starts;
  for (const BackupRow& row : rows) {
    if (!InYears(row.date)) continue;
    // An all-day event is stored with "----" as its time.
    starts[row.subject].push_back({row.date, row.usaTime == "----" ? "all day" : row.euroTime});
  }
  return starts;
}

// The starts of a that b lacks, counting repeats.
std::vector<Start> Lacking(std::vector<Start> a, std::vector<Start> b) {
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  std::vector<Start> lacking;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(lacking));
  return lacking;
}

int DaysFrom(const std::string& from, const std::string& to) {
  const auto dayNumber = [](const std::string& date) {
    std::tm day{};
    day.tm_year = std::stoi(date.substr(0, 4)) - 1900;
    day.tm_mon = std::stoi(date.substr(5, 2)) - 1;
    day.tm_mday = std::stoi(date.substr(8, 2));
    return static_cast<long long>(timegm(&day)) / 86400;
  };
  return static_cast<int>(dayNumber(to) - dayNumber(from));
}

// Whether a report line of the event gives the reason that the calendar
// lacks (missing) or adds a start: its times taken in another zone, the
// event left out, the series cut after its last stored date, or an event
// of several days kept on each day.
bool Explains(const IcalReportLine& line, const Start& start, bool missing, const std::vector<Start>& stored,
              const std::vector<Start>& oracle) {
  if (line.reason.find("time zone") != std::string::npos || line.reason.find("VTIMEZONE") != std::string::npos) {
    return true;
  }
  if (missing) {
    // The oracle leaves out a cancelled event or occurrence as well: its
    // line explains nothing.
    if (line.outcome == IcalReportLine::Outcome::LeftOut && line.date <= start.date &&
        line.reason.find("cancelled") == std::string::npos) {
      return true;
    }
    const std::string lastStored = stored.empty() ? "" : std::max_element(stored.begin(), stored.end())->date;
    return !lastStored.empty() && start.date > lastStored &&
           line.reason.find("stored until " + lastStored) != std::string::npos;
  }
  int days = 0;
  if (const std::size_t lasts = line.reason.find("lasts "); lasts != std::string::npos) {
    std::sscanf(line.reason.c_str() + lasts, "lasts %d days", &days);
  }
  return std::any_of(oracle.begin(), oracle.end(), [&](const Start& s) {
    const int after = DaysFrom(s.date, start.date);
    return s.time == start.time && after > 0 && after < days;
  });
}

class CorpusTest : public SqliteIcalTest, public ::testing::WithParamInterface<std::tuple<CorpusFile, const char*>> {};

TEST_P(CorpusTest, StoredStartsAreTheOraclesOrNamedInTheReport) {
  const auto& [file, zone] = GetParam();
  zone_.Set(zone);
  tzset();
  const std::string path = std::string(TAVLO_ICAL_CORPUS) + "/" + file.name;
  const std::optional<CIcalReport> report = transfer_->ImportCalendar(path);
  ASSERT_TRUE(report) << file.name << " refused";
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(report->duplicates, 0);
  EXPECT_EQ(report->imported, file.events - file.leftOut);
  EXPECT_EQ(report->leftOut, file.leftOut);
  if (file.exact) {
    EXPECT_EQ(report->changed, 0) << report->Text();
  }

  const StartsBySubject oracle = OracleStarts(path);
  ASSERT_FALSE(oracle.empty());
  const StartsBySubject stored = StoredStarts(Rows());
  std::set<std::string> subjects;
  for (const auto& [subject, starts] : oracle) subjects.insert(subject);
  for (const auto& [subject, starts] : stored) subjects.insert(subject);

  std::cout << file.name << " under " << zone << ": " << report->imported - report->changed << " exact, "
            << report->lines.size() << " reported\n";
  for (const IcalReportLine& line : report->lines) {
    std::cout << "  " << IcalReportLine::OutcomeName(line.outcome) << "\t" << line.date << "\t" << line.summary << "\t"
              << line.reason << "\n";
  }
  for (const std::string& subject : subjects) {
    static const std::vector<Start> kNone;
    const auto inOracle = oracle.find(subject);
    const auto inStore = stored.find(subject);
    const std::vector<Start>& expected = inOracle == oracle.end() ? kNone : inOracle->second;
    const std::vector<Start>& held = inStore == stored.end() ? kNone : inStore->second;
    std::string unnamed;
    int shown = 0;
    const auto check = [&](const std::vector<Start>& differing, bool missing) {
      for (const Start& start : differing) {
        const bool named = std::any_of(report->lines.begin(), report->lines.end(), [&](const IcalReportLine& line) {
          return line.summary == subject && Explains(line, start, missing, held, expected);
        });
        if (named) continue;
        unnamed += ++shown > 6
                       ? std::string(shown == 7 ? "\n  ..." : "")
                       : Format("\n  %s %s %s", missing ? "lacks" : "adds", start.date.c_str(), start.time.c_str());
      }
    };
    check(Lacking(expected, held), true);
    check(Lacking(held, expected), false);
    EXPECT_TRUE(unnamed.empty()) << file.name << " under " << zone << ": \"" << subject
                                 << "\" differs from the oracle without a reason in the report:" << unnamed;
  }
}

std::string CorpusTestName(const ::testing::TestParamInfo<std::tuple<CorpusFile, const char*>>& info) {
  std::string name = std::get<0>(info.param).name;
  name = name.substr(0, name.find('.'));
  const std::string zone = std::get<1>(info.param);
  return name + "_" + zone.substr(zone.find('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest,
                         ::testing::Combine(::testing::ValuesIn(kFiles), ::testing::ValuesIn(kZones)), CorpusTestName);

}  // namespace
