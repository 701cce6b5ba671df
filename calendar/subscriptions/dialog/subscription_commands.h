// The subscriptions for the main window: the "Subscribe..." command, which
// opens the Subscriptions dialog, and the refresh of those that are due,
// which the window's timer runs.
#pragma once

#include <functional>

#include "calendar/subscriptions/subscription_refresh.h"

class CCalendarSet;
class CLogonSet;
class QWidget;

class CSubscriptionCommands final {
 public:
  // What the main window lends.
  struct Window {
    QWidget* widget = nullptr;
    std::function<void()> refreshMarks;  // with redraw
    std::function<void()> scanReminders;
  };

  CSubscriptionCommands(CCalendarSet& set, CLogonSet& settings, Window window);
  CSubscriptionCommands(const CSubscriptionCommands&) = delete;
  CSubscriptionCommands& operator=(const CSubscriptionCommands&) = delete;

  void OnSubscribe();
  // Refreshes every subscription that is due; quietly, as a failure is
  // recorded with the subscription and shown in the dialog.
  void RefreshDue();

 private:
  void Changed();

  Window window_;
  CSubscriptionRefresh refresh_;
};
