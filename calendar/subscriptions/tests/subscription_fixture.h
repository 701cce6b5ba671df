// A private calendar of either engine with a refresh job over it, a local
// web server for the published files, a fixed clock and scripted message
// boxes: what the refresh tests and the dialog tests share.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/engines.h"
#include "calendar/subscriptions/subscription_refresh.h"
#include "calendar/subscriptions/tests/ics_server.h"
#include "platform/clock/clock.h"
#include "platform/testing/scoped_env.h"
#include "platform/ui/message_box.h"

class SubscriptionFixture : public ::testing::Test {
 protected:
  ~SubscriptionFixture() override;
  // Call first in SetUp; then return when IsSkipped() or HasFatalFailure().
  void Open(Engine engine);

  // Publishes the file and saves a subscription to it.
  Subscription Subscribe(const std::string& name, const std::string& file, const std::string& bytes);
  // Subjects of the rows whose [HolidaysFile] is that, sorted.
  std::vector<std::string> SubjectsOf(const std::string& holidaysFile);
  std::filesystem::path Published(const std::string& file) const;

  Engine engine_ = Engine::SQLite;
  platform_testing::ScopedEnv zone_{"TZ", "Europe/Berlin"};
  platform::FixedClock clock_{platform::DateTime{2026, 1, 1, 12, 0, 0, 0, 4}, platform::FixedClock::LocalZone{}};
  platform::ScopedClock scopedClock_{clock_};
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<CCalendarSet> set_;
  std::unique_ptr<CLogonSet> settings_;
  std::unique_ptr<IcsServer> server_;
  std::unique_ptr<CSubscriptionRefresh> refresh_;
};
