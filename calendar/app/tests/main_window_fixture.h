// The real main window on a real private calendar, with its controls
// registered from the installation medium, a fixed clock and the scripted
// message boxes and popup menus.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "calendar/app/main_dlg.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/tests/private_calendar.h"
#include "platform/clock/clock.h"
#include "platform/notification/notification.h"
#include "platform/sound/sound.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"

namespace main_window_testing {

inline constexpr const char* kTitle = " TavloCalendar\u2122";

// Registers Quandel, Lintaro, Feldora, Brovik and Pelmora from the medium
// into the current prefix.
void RegisterControls();

// A moment of local time (the fixed clock's offset is 0).
platform::DateTime At(int year, int month, int day, int hour = 10, int minute = 0, int second = 0,
                      int millisecond = 0);

// Sets a variable for the object's lifetime.
class ScopedEnvironment final {
 public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Closes the next modal dialog as soon as it runs and says what it was.
class ModalCloser final {
 public:
  ModalCloser();
  // The dialog while it ran; only for comparing once it is gone.
  QWidget* Seen() const { return seen_; }
  // "CMainDlg", "CAboutDlg" or "other"; empty when none ran.
  const std::string& Kind() const { return kind_; }
  const QString& Caption() const { return caption_; }

 private:
  void Poll();

  QObject context_;
  QWidget* seen_ = nullptr;
  std::string kind_;
  QString caption_;
  int polls_ = 0;
};

// Closes the main window as soon as it shows and says how it was shown.
class MainWindowCloser final {
 public:
  MainWindowCloser();
  bool Seen() const { return seen_; }
  const QString& Caption() const { return caption_; }
  // Modal in any way: to the application, to a window, or running under
  // another modal window.
  bool Modal() const { return modal_; }
  Qt::WindowFlags Flags() const { return flags_; }

 private:
  void Poll();

  QObject context_;
  bool seen_ = false;
  QString caption_;
  bool modal_ = false;
  Qt::WindowFlags flags_;
  int polls_ = 0;
};

class MainWindowTest : public ::testing::Test {
 protected:
  // Today is Wednesday 18 June 2025 unless a test moves the clock before
  // opening the window. Without a PostgreSQL test server a server
  // calendar's test is skipped.
  explicit MainWindowTest(Engine engine = Engine::SQLite);
  ~MainWindowTest() override;

  void SetUp() override;
  void TearDown() override;

  // Opens the window on the private calendar, shown and active.
  CMainDlg& Open();
  CMainDlg& Dlg() { return *dlg_; }
  void Close();

  // Rows as the event writer writes them; a blank stamp makes one up.
  void AddEvent(int year, int month, int day, const std::string& subject, const std::string& usaTime = "----",
                std::string stamp = {});
  void SetPassword(const std::string& value);
  // Gives a stored event a reminder list to watch.
  void Watch(const std::string& subject, const std::string& reminderList);

  // A day's cell in the client area; nothing when the block has no such day.
  std::optional<QPoint> DayCentre(int month, int day) const;
  bool Marked(int month, int day) const;
  SelectedDate Selected() const { return dlg_->YearView().GetSelectedDate(); }

  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Click(QPoint point, Qt::MouseButton button = Qt::LeftButton);
  void DoubleClick(QPoint point);
  void ClickDay(int month, int day, Qt::MouseButton button = Qt::LeftButton);
  void ClickButton(int id);

  platform::FixedClock clock_;
  platform::ui::ScriptedMessageBoxes boxes_;
  platform::ui::ScriptedPopupMenus menus_;
  // Reminders ring and notify nowhere.
  platform::sound::ScriptedSound sound_;
  platform::sound::ScopedSound soundScope_{sound_};
  platform::notification::ScriptedNotifications notifications_;
  platform::notification::ScopedNotifications notificationsScope_{notifications_};
  std::unique_ptr<CCalendarSet> calendarSet_;
  std::unique_ptr<CLogonSet> logonSet_;

 private:
  const Engine engine_;
  std::unique_ptr<ScopedEnvironment> home_;
  std::unique_ptr<ScopedEnvironment> odbcIni_;
  std::unique_ptr<ScopedEnvironment> prefix_;
  std::unique_ptr<PrivateCalendar> calendar_;
  std::unique_ptr<platform::ScopedClock> clockScope_;
  std::unique_ptr<platform::ui::ScopedMessageBoxes> boxesScope_;
  std::unique_ptr<platform::ui::ScopedPopupMenus> menusScope_;
  std::unique_ptr<CMainDlg> dlg_;
  int stamps_ = 0;
};

}  // namespace main_window_testing
