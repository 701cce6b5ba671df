// The real reminder window with its close button, a silent sound, scripted
// notifications and message boxes.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPointer>
#include <memory>

#include "calendar/reminders/window/reminder_popup.h"
#include "calendar/reminders/window/reminder_window.h"
#include "platform/notification/notification.h"
#include "platform/sound/sound.h"
#include "platform/ui/colors.h"
#include "platform/ui/message_box.h"

class WindowFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void TearDown() override;

  // A window made and shown the way the pop-up makes it.
  CReminderWindow& OpenWindow();
  void Add(int day, const std::string& subject = "Dentist", const std::string& time = "9:30 am");
  QImage Grab();
  static platform::ui::Rgb Pixel(const QImage& image, int x, int y);
  // Waits for the three rings and flashes of a new message to end.
  void WaitForQuiet();
  int Rings() const;

  platform::sound::ScriptedSound sound_;
  platform::sound::ScopedSound scopedSound_{sound_};
  platform::notification::ScriptedNotifications notifications_;
  platform::notification::ScopedNotifications scopedNotifications_{notifications_};
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScopedMessageBoxes scopedBoxes_{boxes_};
  QPointer<CReminderWindow> window_;
  int closedCalls_ = 0;
};
