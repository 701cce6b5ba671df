// iCalendar import and export. The import reads the whole file with libical
// before it changes anything, so a malformed or cut-off file is refused
// without a trace; it then adds every event in one transaction, a file
// event whole or not at all, as the backup import does.
#include "calendar/ical/ical_transfer.h"

#include <libical/ical.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "calendar/backup/backup_file.h"
#include "calendar/backup/event_transfer.h"
#include "calendar/backup/series_import.h"
#include "calendar/backup/work_progress.h"
#include "calendar/events/event_writer.h"
#include "calendar/ical/ical_export.h"
#include "calendar/ical/ical_file.h"
#include "calendar/ical/ical_import.h"
#include "calendar/ical/plan_writer.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/timestamp.h"
#include "platform/odbc/database_error.h"
#include "platform/ui/message_box.h"

using platform::odbc::DatabaseError;
using platform::ui::Icon;

namespace {

void Tell(const std::string& text, Icon icon = Icon::None) {
  platform::ui::ShowMessageBox(text, kBackupMessageCaption, icon);
}

// Far beyond any calendar a person keeps; a file larger than this would
// take its size in memory several times over while it is parsed.
constexpr std::size_t kMaxFileBytes = 100 * 1024 * 1024;
constexpr const char* kTooLarge = "it is larger than 100 MB";

// The whole file, or why it could not be read (errno). Stops after more
// than limit bytes, for a file that grows while it is read.
std::optional<std::string> ReadAll(int fd, int& error, std::size_t limit) {
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0 || bytes.size() > limit) return bytes;
    if (got < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

int WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

// Items of the file that are not events: each is named in the report.
void ReportOtherItems(icalcomponent* root, CIcalReport& report) {
  const auto reportKind = [&](icalcomponent_kind kind, const char* what) {
    for (icalcomponent* c : ComponentsOf(root, kind)) {
      const char* summary = icalcomponent_get_summary(c);
      icaltimetype date = icalcomponent_get_dtstart(c);
      if (icaltime_is_null_time(date)) date = icalcomponent_get_due(c);
      const std::string dateText =
          icaltime_is_null_time(date) ? "-" : CCalendarSet::StoredDate(date.year, date.month, date.day);
      report.lines.push_back({IcalReportLine::Outcome::LeftOut, summary ? summary : "", dateText, what});
      ++report.leftOut;
    }
  };
  reportKind(ICAL_VTODO_COMPONENT, "a to-do, not an event");
  reportKind(ICAL_VJOURNAL_COMPONENT, "a journal entry, not an event");
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : "; ") + part;
  return joined;
}

// What the report says of one event of the file, known before its rows
// are settled.
struct PlannedLine {
  IcalReportLine line;
  bool leftOut = false;
  bool changed = false;
};

PlannedLine LineOf(const IcalEventPlan& plan) {
  return {{IcalReportLine::Outcome::Changed, plan.subject, plan.firstDate, Joined(plan.changes)},
          plan.events.empty(),
          !plan.changes.empty()};
}

// The counts and the report line of one event of the file.
void Record(PlannedLine planned, CSeriesImport::Added added, CIcalReport& report) {
  IcalReportLine& line = planned.line;
  if (planned.leftOut) {
    line.outcome = IcalReportLine::Outcome::LeftOut;
    ++report.leftOut;
  } else if (added == CSeriesImport::Added::Duplicate) {
    line.outcome = IcalReportLine::Outcome::Duplicate;
    line.reason = "already in the calendar";
    ++report.duplicates;
  } else {
    ++report.imported;
    if (!planned.changed) return;
    ++report.changed;
  }
  report.lines.push_back(std::move(line));
}

}  // namespace

CIcalTransfer::CIcalTransfer(CCalendarSet& set, CLogonSet& settings, WorkProgress& progress,
                             std::function<void()> scanReminders)
    : set_(set), settings_(settings), progress_(progress), scanReminders_(std::move(scanReminders)) {}

// ------------------------------------------------------------------ export

bool CIcalTransfer::ExportCalendar(const std::string& path) {
  exported_ = 0;
  FileFailure failure;
  CReplacingFile file(path, failure);
  if (!file.IsOpen()) {
    Tell("Export data error: " + FileFailureText(path, failure));
    return false;
  }
  IcalComponent calendar(NewVcalendar());
  const icaltimetype now = IcalNow();
  std::set<std::string> uids;
  int events = 0;
  const auto add = [&](ExportedEvent& event) {
    if (event.dates.empty()) return;  // only rows without a valid date
    // A UID names one event in a file; a stamp that two one-time rows
    // share gets a number for the second, in a form the import does not
    // take as a stamp.
    if (!uids.insert(event.uid).second) {
      event.uid = event.uid.substr(0, event.uid.find('@')) + "-" + std::to_string(uids.size()) + "@TavloCalendar-copy";
      uids.insert(event.uid);
    }
    icalcomponent_add_component(calendar.get(), VeventOf(event, now));
    ++events;
  };
  {
    ProgressShown shown(progress_, std::max(settings_.m_EventCount, 0));
    CCalendarSet cursor(set_);
    try {
      cursor.ExportAll();
      CEventGatherer gatherer;
      int rows = 0;
      for (; !cursor.IsEOF(); cursor.MoveNext()) {
        if (!progress_.Continue()) {
          cursor.Close();
          return false;
        }
        if (std::optional<GatheredEvent> done = gatherer.Add(cursor)) add(done->event);
        progress_.SetPos(++rows);
        progress_.Pump();
      }
      if (std::optional<GatheredEvent> done = gatherer.Finish()) add(done->event);
      cursor.Close();
    } catch (const DatabaseError& error) {
      ShowSqlError(error);
      cursor.Close();
      return false;
    }
  }
  int error = WriteAll(file.Fd(), IcalText(calendar.get()));
  if (error == 0) error = file.Commit();
  if (error != 0) {
    Tell("Export data error: " + FileFailureText(path, {FileFailure::Kind::Other, error}));
    return false;
  }
  exported_ = events;
  return true;
}

// ------------------------------------------------------------------ import

std::optional<CIcalReport> CIcalTransfer::ImportCalendar(const std::string& path) {
  FileFailure failure;
  CFileHandle file = OpenForReading(path, failure);
  if (!file.IsOpen()) {
    Tell("Import data error: " + FileFailureText(path, failure));
    return std::nullopt;
  }
  const auto refuse = [&path](const std::string& refusal) {
    Tell(path + "\nis not a valid iCalendar file: " + refusal + ".\nNothing was imported.", Icon::Error);
    return std::nullopt;
  };
  struct stat info {};
  if (::fstat(file.Fd(), &info) == 0 && static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
    return refuse(kTooLarge);
  }
  int readError = 0;
  const std::optional<std::string> bytes = ReadAll(file.Fd(), readError, kMaxFileBytes);
  file.Close();
  if (!bytes) {
    Tell("Import data error: " + FileFailureText(path, {FileFailure::Kind::Other, readError}));
    return std::nullopt;
  }
  if (bytes->size() > kMaxFileBytes) return refuse(kTooLarge);
  std::string refusal;
  const IcalComponent root = ParseIcalFile(*bytes, refusal);
  if (!root) return refuse(refusal);
  const std::vector<icalcomponent*> events = ComponentsOf(root.get(), ICAL_VEVENT_COMPONENT);
  std::optional<CIcalReport> report;
  {
    ProgressShown shown(progress_, static_cast<int>(events.size()));
    report = ImportEvents(events);
  }
  if (report) ReportOtherItems(root.get(), *report);
  if (report && report->imported > 0 && scanReminders_) scanReminders_();
  return report;
}

std::optional<CIcalReport> CIcalTransfer::ImportEvents(const std::vector<icalcomponent*>& events) {
  CCalendarSet target(set_);
  try {
    target.BeginTrans();
    target.ImportTarget();
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(target);
    return std::nullopt;
  }
  const CIcalPlanner planner(events);
  CIcalReport report;
  CTimestamp stamps;
  CPlanWriter writer(target, stamps);
  int position = 0;
  for (icalcomponent* event : events) {
    if (!progress_.Continue()) {
      RollBackQuietly(target);
      return std::nullopt;
    }
    const IcalEventPlan plan = planner.Plan(event);
    // The report names an event when its rows are settled, which may be
    // some events later.
    bool held = false;
    try {
      held = writer.Hold(plan, [&report, planned = LineOf(plan)](CSeriesImport::Added added) {
        Record(planned, added, report);
      });
    } catch (const DatabaseError& error) {
      ShowSqlError(error);
    }
    if (!held) {
      RollBackQuietly(target);
      return std::nullopt;
    }
    progress_.SetPos(++position);
    progress_.Pump();
  }
  if (!progress_.Continue()) {
    RollBackQuietly(target);
    return std::nullopt;
  }
  if (!writer.Finish()) {
    RollBackQuietly(target);
    return std::nullopt;
  }
  try {
    target.AddToEventCount(writer.Rows());
    target.CommitTrans();
  } catch (const DatabaseError& error) {
    ShowSqlError(error);
    RollBackQuietly(target);
    return std::nullopt;
  }
  settings_.FollowEventCount(writer.Rows());
  target.Close();
  return report;
}
