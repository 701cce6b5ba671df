// The calendar's main window: menu 129, the year view filling the client
// area with the three Quandel buttons in its strip, the day menu, the
// timers, the marks, the placement kept in the profile, help and About.
#pragma once

#include <QDialog>
#include <QImage>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "calendar/controls/control_event_map.h"
#include "calendar/reminders/reminder_scan.h"
#include "calendar/views/year.h"
#include "calendar/views/year_edit.h"
#include "calendar/views/year_marks.h"
#include "platform/clock/clock.h"

class CBackupCommands;
class CIcalCommands;
class CSyncCommands;
class CSyncRunner;
class CCalendarSet;
class CLogonSet;
class CQuandel;
class CReminderPopup;
class CReminderWindow;
class CStripQuandel;
class CSubscriptionCommands;
class QAction;
class QKeyEvent;
class QMenuBar;

namespace platform::odbc {
class DatabaseError;
}
namespace platform::shell {
class SingleInstanceServer;
}
namespace platform::ui {
class DeviceContext;
class PopupMenu;
}  // namespace platform::ui

class CMainDlg final : public QDialog, private CReminderHost {
 public:
  // The profile section of the placement.
  static constexpr const char* kPlacementSection = "TavloCalendar - dlgMain";
  // Timers by the system's ids; one-shot reminder timers take ids above 20.
  static constexpr int kTimerReminders = 1;
  static constexpr int kTimerMidnight = 2;
  static constexpr int kTimerCaret = 3;
  // Follows the marks while other calendars on the data source change it.
  static constexpr int kTimerMarks = 4;
  // Refreshes the subscriptions that are due: soon after start-up, then
  // every half hour.
  static constexpr int kTimerSubscriptions = 6;
  static constexpr int kFirstReminderTimer = 21;
  static constexpr int kRemindersPeriodMs = 36000000;
  static constexpr int kCaretBlinkMs = 530;
  static constexpr int kMarksPeriodMs = 60000;
  static constexpr int kSubscriptionsFirstMs = 10000;
  static constexpr int kSubscriptionsPeriodMs = 30 * 60 * 1000;
  // The client area's bottom-right square that sizes the window.
  static constexpr int kSizingCorner = 13;
  // A day menu's entry is cut to about this many characters of the menu font.
  static constexpr int kDayMenuTextChars = 48;

  explicit CMainDlg(QWidget* parent = nullptr);
  ~CMainDlg() override;
  CMainDlg(const CMainDlg&) = delete;
  CMainDlg& operator=(const CMainDlg&) = delete;

  // Given by start-up before the window runs; the record sets are borrowed.
  void SetTitle(std::string title) { title_ = std::move(title); }
  void SetOperatingSystemName(std::string name) { osName_ = std::move(name); }
  void SetRecordSets(CLogonSet* logonSet, CCalendarSet* calendarSet);

  // Creates the controls, initialises and runs the window modally. -1 when
  // a control cannot be created: the window then never opens.
  int DoModal();
  // The same without the modal loop: the window is shown and left running.
  bool Create();

  // The one command handler of menu 129, the day menu and the holiday menu.
  void OnCommand(int id);
  // The system menu's commands; 16 to 31 are the About box.
  void OnSysCommand(int id);

  // What other Parts call.
  // The scan for due reminders; run at start-up, by timers 1, 2 and
  // 21 and above, after a day's event dialog ended with OK on today.
  void ScanReminders();
  void EventsChanged();
  void RefreshMarks(bool redraw);
  // Moves the view to a date (year -1: no date), as after Find.
  void ShowDate(int year, int month, int day);
  // Window timers by id; setting a running id restarts it.
  void SetTimer(int id, int elapseMs);
  void KillTimer(int id);
  // The period of a running timer.
  std::optional<int> TimerPeriod(int id) const;
  int& ReminderTimerCounter();
  // The open reminder pop-up; null when none is open.
  CReminderWindow* ReminderWindow() const;

  // Brings the window forward, as a second start asks.
  void BringToFront();
  // Whether a second start gets this window's answer; from the first paint
  // on, unless another program of this user already answers to the title.
  bool IsAnswering() const;

  const CYear& YearView() const { return year_; }
  const CYearEdit& YearEntry() const { return yearEdit_; }
  const std::map<std::string, std::string>& DayMenuMap() const { return dayMenuMap_; }
  const std::string& Title() const { return title_; }
  // The client area: everything below the menu bar.
  QWidget* Client() const;
  // The client area as last drawn.
  const QImage& Surface() const { return surface_; }
  CQuandel* Button(int id) const;
  QAction* MenuCommand(int id) const;
  QMenuBar* MenuBar() const { return menuBar_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  class ClientArea;
  class ClientAccessible;
  class WindowDc;
  friend class ClientArea;

  bool CreateControls();
  void BuildMenu();
  void OnInitDialog();
  void StartAnswering();
  void UpdatePasswordMenu();
  void SavePlacement();
  void RestorePlacement();
  void ArmMidnightTimer();
  void OnTimer(int id);
  void SetTodayToolTip();

  // Keys before the dialog's own handling; true when the key was used.
  bool PreTranslateKey(const QKeyEvent& key);
  bool YearEntryKey(const QKeyEvent& key);
  void OnTab();
  void OnEnter();

  // The client area's events.
  void OnPaint(QWidget& client);
  void OnSize();
  void OnLButtonDown(QPoint point);
  void OnLButtonDblClk(QPoint point);
  void OnRButtonDown(QPoint point);
  void OnMouseMove(QPoint point, Qt::MouseButtons buttons);
  bool InSizingCorner(QPoint point) const;

  void PaintAll();
  void RefreshMarks(platform::ui::DeviceContext* dc);
  void FollowMarks();
  void ReportViewChanges();
  void ShowDayMenu(QPoint screenPoint);
  void OnDayMenuCommand(int id);
  void OnFind();
  void OnPreviousYear();
  void OnNextYear();
  void ShowYear(int year);
  void GoToToday();
  void DeactivateYearEntry(platform::ui::DeviceContext& dc);
  void OnAbout();
  void OnHelp();
  void ShowSystemMenu();
  void ReportDatabaseError(const platform::odbc::DatabaseError& error) override;
  // What the reminder scan asks of the window.
  void ShowReminder(const DueReminder& reminder) override;
  void StartReminderTimer(int id, int delayMs) override;
  // The surface matches the client area's size and scale.
  void EnsureSurface();
  QSize SurfaceSize() const;

  std::string title_;
  std::string osName_;
  CLogonSet* logonSet_ = nullptr;
  CCalendarSet* calendarSet_ = nullptr;

  CYearEdit yearEdit_;
  CYear year_;
  QMenuBar* menuBar_ = nullptr;
  ClientArea* client_ = nullptr;
  QImage surface_;
  // The window's device context while one is open, and a full paint that
  // waits until it is closed.
  platform::ui::DeviceContext* openDc_ = nullptr;
  bool fullPaintPending_ = false;
  bool initialised_ = false;

  CControlEventMap eventMap_;
  std::unique_ptr<CQuandel> previousYear_;
  std::unique_ptr<CQuandel> nextYear_;
  std::unique_ptr<CQuandel> today_;
  std::unique_ptr<CStripQuandel> previousYearStrip_;
  std::unique_ptr<CStripQuandel> nextYearStrip_;
  std::unique_ptr<CStripQuandel> todayStrip_;

  std::map<std::string, std::string> dayMenuMap_;
  platform::DateTime lastDaySeen_{100, 1, 1};
  std::unique_ptr<CReminderScan> reminderScan_;
  // Reads the marks again when the window gets the focus back and on
  // timer 4, for changes other calendars on the data source make.
  std::unique_ptr<CMarksFollower> marksFollower_;
  // Set once the window lost the focus: its first activation comes right
  // after start-up read the marks and need not read them again.
  bool wasDeactivated_ = false;
  std::unique_ptr<CReminderPopup> reminderPopup_;

  struct Timer {
    int qtId = 0;
    int periodMs = 0;
  };
  std::map<int, Timer> timers_;

  std::unique_ptr<platform::shell::SingleInstanceServer> singleInstance_;
  // The Backup and Holidays menus' commands, once the record sets are lent.
  std::unique_ptr<CBackupCommands> backup_;
  std::unique_ptr<CIcalCommands> ical_;
  std::unique_ptr<CSubscriptionCommands> subscriptions_;
  std::unique_ptr<CSyncRunner> syncRunner_;
  std::unique_ptr<CSyncCommands> sync_;
};
