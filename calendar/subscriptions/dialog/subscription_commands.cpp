/*
 * Runs a window's subscription commands: the subscribe dialog and the refresh of due subscriptions
 * share one refresh object, and a change from either ends in Changed, which asks the window to
 * redraw its marks and rescan reminders through whichever callbacks it set.
 */
#include "calendar/subscriptions/dialog/subscription_commands.h"

#include "calendar/subscriptions/dialog/subscriptions_dialog.h"
#include "platform/clock/clock.h"
#include "platform/registry/registry.h"

CSubscriptionCommands::CSubscriptionCommands(CCalendarSet& set, CLogonSet& settings, Window window)
    : window_(std::move(window)), refresh_(set, settings) {}

void CSubscriptionCommands::OnSubscribe() {
  CSubscriptionsDialog dialog(refresh_, [this] { Changed(); }, window_.widget);
  dialog.DoModal();
}

void CSubscriptionCommands::RefreshDue() {
  bool stored = false;
  try {
    for (Subscription& s : ReadSubscriptions()) {
      if (!CSubscriptionRefresh::IsDue(s, platform::CurrentClock().UtcNow())) continue;
      const CSubscriptionRefresh::Result result = refresh_.Refresh(s);
      // A busy refresh leaves the remaining due subscriptions for a later call, while those stored
      // before it still lead to Changed.
      if (result.outcome == CSubscriptionRefresh::Outcome::Busy) break;
      stored = stored || result.outcome == CSubscriptionRefresh::Outcome::Stored;
    }
  } catch (const platform::registry::RegistryError&) {
    // A registry that cannot be read or written now is tried again at the next turn.
  }
  if (stored) Changed();
}

void CSubscriptionCommands::Changed() {
  if (window_.refreshMarks) window_.refreshMarks();
  if (window_.scanReminders) window_.scanReminders();
}
