// A second calendar on the same data source, for the concurrent-save tests:
// it saves events through the event writer as the event dialog does.
//
//   saver_child distinct <tag> <count> <go-file>
//     saves <count> one-time events of its own, subjects "<tag> <i>";
//   saver_child same <tag> <go-file>
//     saves the one recurring event that the other saver saves too.
//
// It prints "ready" once connected, starts when <go-file> exists, prints the
// text of every message box it was shown, one line each with the line
// breaks as "|", and ends with "saved <n>", the number of saves that
// succeeded.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "calendar/events/event_writer.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "platform/ui/message_box.h"

namespace {

// Daily from 1 to 30 March 2003.
constexpr const char* kThirtyDays = "001,D,###,03012003,03302003";

EventFields Event(const std::string& subject) {
  EventFields event;
  event.year = 2003;
  event.month = 3;
  event.day = 1;
  event.time = "9:00 am";
  event.subject = subject;
  return event;
}

void WaitFor(const std::string& goFile) {
  while (!std::filesystem::exists(goFile)) usleep(1000);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!((mode == "distinct" && argc == 5) || (mode == "same" && argc == 4))) {
    std::fprintf(stderr, "usage: saver_child distinct <tag> <count> <go-file> | same <tag> <go-file>\n");
    return 2;
  }
  const std::string tag = argv[2];
  platform::ui::ScriptedMessageBoxes boxes;
  platform::ui::ScopedMessageBoxes scoped(boxes);
  int saved = 0;
  try {
    CCalendarSet set;
    CLogonSet settings;
    settings.Open();
    settings.MoveFirst();
    set.GetConnection();
    CSettingsEventCount count(settings);
    CEventWriter writer(set, count);
    std::printf("ready\n");
    std::fflush(stdout);
    WaitFor(argv[argc - 1]);
    if (mode == "distinct") {
      const int events = std::stoi(argv[3]);
      for (int i = 0; i < events; ++i) {
        if (writer.SaveEvent(Event(tag + " " + std::to_string(i)))) ++saved;
      }
    } else {
      EventFields event = Event("Shared series");
      event.rule = kThirtyDays;
      if (writer.SaveEvent(event)) ++saved;
    }
  } catch (const std::exception& error) {
    std::printf("exception %s\n", error.what());
  }
  for (const auto& call : boxes.Calls()) {
    std::string text = call.text;
    for (char& c : text) {
      if (c == '\n') c = '|';
    }
    std::printf("box %s\n", text.c_str());
  }
  std::printf("saved %d\n", saved);
  return 0;
}
