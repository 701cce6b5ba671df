// A subscription's refresh and removal, without windows. A refresh fetches
// the published file over the CalDAV client's transport, reads it whole with
// the iCalendar import, and only then puts its events in the place of the
// last copy, in one transaction on the shared set's connection: a file that
// cannot be fetched or read, or a store that fails, leaves the last copy as
// it was and records why in plain words.
#pragma once

#include <chrono>
#include <string>

#include "calendar/store/timestamp.h"
#include "calendar/subscriptions/subscription_list.h"
#include "platform/clock/clock.h"

class CCalendarSet;
class CLogonSet;

// How often a subscription is fetched again while the calendar is open.
inline constexpr int kSubscriptionRefreshHours = 4;

class CSubscriptionRefresh final {
 public:
  enum class Outcome {
    Stored,
    Failed,
    // Plain HTTP to another computer, not confirmed: nothing was fetched.
    PlainHttpRefused,
    // A transaction or another refresh was open: nothing was done or recorded.
    Busy,
  };
  struct Result {
    Outcome outcome = Outcome::Failed;
    int events = 0;  // the events stored
  };

  // The record sets are borrowed; the settings set is open and on its row.
  CSubscriptionRefresh(CCalendarSet& set, CLogonSet& settings,
                       std::chrono::milliseconds timeout = std::chrono::seconds(60));
  CSubscriptionRefresh(const CSubscriptionRefresh&) = delete;
  CSubscriptionRefresh& operator=(const CSubscriptionRefresh&) = delete;

  // Records the time of a stored refresh, or the error, in the subscription
  // and saves it; the registry's errors pass as RegistryError.
  Result Refresh(Subscription& subscription);
  // Removes the subscription's events in one transaction, then the
  // subscription. False when the events could not be removed (the user was
  // told) or a transaction was open; the subscription then stays.
  bool Remove(const std::string& name);

  // Due when never stored or stored kSubscriptionRefreshHours or more ago.
  static bool IsDue(const Subscription& subscription, const platform::DateTime& utcNow);

 private:
  bool Busy();
  // The file's bytes, or the error in error (and whether plain HTTP was refused).
  std::string Fetch(const Subscription& subscription, std::string& error, bool& plainHttpRefused);
  // The events of the parsed file in place of the subscription's; the error
  // text, empty when they were stored.
  std::string Store(const std::string& name, const std::string& bytes, int& events);

  CCalendarSet& set_;
  CLogonSet& settings_;
  std::chrono::milliseconds timeout_;
  // One generator for every refresh, so that two in one second never
  // repeat a stamp.
  CTimestamp stamps_;
  bool running_ = false;
};
