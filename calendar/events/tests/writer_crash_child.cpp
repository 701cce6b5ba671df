// Saves, replaces and deletes events of 1000 dates until it is killed; the
// crash test runs it on its private calendar and kills it at random moments.
// Writes one byte to stdout once the first save is committed.
#include <unistd.h>

#include <string>

#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "platform/ui/message_box.h"

namespace {

// Daily from 1 January 2003 to 26 September 2005: 1000 dates.
constexpr const char* kThousandDays = "001,D,###,01012003,09262005";
constexpr const char* kOtherThousandDays = "001,D,###,02012003,10272005";

std::string IdentityOf(CCalendarSet& set, const std::string& subject) {
  set.EventsOfDay(2003, 2, 1, "");
  for (; !set.IsEOF(); set.MoveNext()) {
    if (set.m_Subject == subject) return CCalendarSet::OneOccurrenceFilter(2003, 2, 1, set.m_Creation_Timestamp);
  }
  return {};
}

}  // namespace

int main() {
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scoped(boxes);
  try {
    CCalendarSet set;
    CLogonSet settings;
    settings.Open();
    CSettingsEventCount count(settings);
    CEventWriter writer(set, count);
    const std::string tag = std::to_string(getpid());
    for (int round = 0;; ++round) {
      EventFields event;
      event.year = 2003;
      event.month = 1;
      event.day = 1;
      event.time = "9:00 am";
      event.subject = "Series " + tag + "/" + std::to_string(round);
      event.rule = kThousandDays;
      if (!writer.SaveEvent(event)) return 2;
      if (round == 0 && write(STDOUT_FILENO, "s", 1) != 1) return 3;

      event.identity = IdentityOf(set, event.subject);
      event.subject += " moved";
      event.rule = kOtherThousandDays;
      if (event.identity.empty() || !writer.SaveEvent(event)) return 4;

      // Every other series stays, so that the table grows between kills.
      if (round % 2 == 0) {
        const std::string identity = IdentityOf(set, event.subject);
        if (identity.empty() || !writer.DeleteEvent(identity)) return 5;
      }
    }
  } catch (const std::exception&) {
    return 6;
  }
}
