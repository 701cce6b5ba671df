// When a row's reminders are due: the decision for one row as a pure
// function of its reminder list and the time left until the event.
#pragma once

#include <optional>
#include <string>

// The time left split as the check reads it: whole days of the exact span,
// hours (0-23) and minutes (0-59) of the span rounded to the second.
struct TimeLeft {
  long long days = 0;
  int hours = 0;
  int minutes = 0;
};
TimeLeft SplitTimeLeft(long long milliseconds);

struct ReminderDecision {
  // How many times the event is shown, before anything is stored.
  int shows = 0;
  // What is written back to the row, if anything.
  struct Store {
    int flag = 0;
    std::string list;
    bool operator==(const Store&) const = default;
  };
  std::optional<Store> store;
  // A one-shot timer to the moment the next code falls due, in ms.
  std::optional<long long> timerDelayMs;

  bool operator==(const ReminderDecision&) const = default;
};

// leftMs is the event moment minus now, in real elapsed milliseconds.
ReminderDecision CheckReminder(const std::string& list, long long leftMs);

// The list after a day code fired with `days` whole days left: the day
// codes whose moment has passed go, and with no whole day left every code.
std::string DropPassedDayCodes(const std::string& list, long long days);
