// The main window. Everything it draws goes to a surface the size of the
// client area through a device context, at once, the way a window's own
// device context draws; the client area's paint copies the surface out.
#include "calendar/app/main_dlg.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <tuple>

#include "calendar/app/about_dlg.h"
#include "calendar/app/install_directory.h"
#include "calendar/backup/dialog/backup_commands.h"
#include "calendar/app/help_command.h"
#include "calendar/app/identification.h"
#include "calendar/app/strip_quandel.h"
#include "calendar/controls/quandel.h"
#include "calendar/events/dialog/event_dialog.h"
#include "calendar/events/settings_event_count.h"
#include "calendar/find/dialog/find_dialog.h"
#include "calendar/account/dialog/sync_commands.h"
#include "calendar/account/dialog/sync_runner.h"
#include "calendar/ical/dialog/ical_commands.h"
#include "calendar/password/dialogs/password_commands.h"
#include "calendar/print/dialog/print_job.h"
#include "calendar/reminders/window/reminder_popup.h"
#include "calendar/resources/dialogs.h"
#include "calendar/resources/menus.h"
#include "calendar/resources/program_icon.h"
#include "calendar/resources/resource.h"
#include "calendar/store/calendar_set.h"
#include "calendar/store/logon_set.h"
#include "calendar/store/store_messages.h"
#include "calendar/subscriptions/dialog/subscription_commands.h"
#include "calendar/views/date_header.h"
#include "calendar/views/year_accessible.h"
#include "common/window_placement.h"
#include "platform/shell/single_instance.h"
#include "platform/text/text.h"
#include "platform/ui/accessible.h"
#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"

namespace {

// Lowest year the previous-year command moves to. ArmMidnightTimer also treats a lastDaySeen_
// whose year equals this value as "no day recorded yet".
constexpr int kFirstYear = 100;
// Highest year the next-year command moves to; OnNextYear stops one step short of passing it.
constexpr int kLastYear = 9999;
// Size used by RestorePlacement, centred on the screen, when no placement was stored.
constexpr int kDefaultWidth = 930;
constexpr int kDefaultHeight = 610;
// Seconds from midnight to 23:59:59, i.e. 86399; ArmMidnightTimer subtracts the current second of
// the day from it.
constexpr int kLastSecondOfDay = 23 * 3600 + 59 * 60 + 59;
// Added to the wait so that the timer fires after the date has turned. At 23:59:59 the wait is 0 *
// 1000 + 1500 ms, which is about half a second past midnight.
constexpr int kMidnightLateMs = 1500;
// Serves both as the day menu's first item and as the request stored for that item in dayMenuMap_,
// which the event dialog receives.
constexpr const char* kNewEvent = "New Event";
// Time text of an event with no time. Such an event shows only its subject in the day menu.
constexpr const char* kAllDay = "----";

// System commands of the window's own menu.
constexpr int SC_SIZE = 0xF000;
// These ids are shared by ShowSystemMenu's items and OnSysCommand's switch, so both always agree.
constexpr int SC_MOVE = 0xF010;
constexpr int SC_MINIMIZE = 0xF020;
constexpr int SC_MAXIMIZE = 0xF030;
constexpr int SC_CLOSE = 0xF060;
constexpr int SC_RESTORE = 0xF120;

// Compares field by field, year first, so it is a chronological order. It is true only when a is
// strictly later; two times that differ only in milliseconds still count.
bool Later(const platform::DateTime& a, const platform::DateTime& b) {
  return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second, a.millisecond) >
         std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second, b.millisecond);
}

platform::ui::Point ToPoint(QPoint p) { return {p.x(), p.y()}; }

}  // namespace

// The client area below the menu bar; its events are the window's.
class CMainDlg::ClientArea final : public QWidget {
 public:
  // Every paint copies the whole surface over the area, so no background is needed. Mouse tracking
  // delivers moves without a pressed button, which UpdateCursor needs.
  explicit ClientArea(CMainDlg& dlg) : QWidget(&dlg), dlg_(dlg) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
  }

  CMainDlg& Dlg() const { return dlg_; }
  // Whether the accessibility layer has asked for the area's interface:
  // from then on something listens to what the view reports.
  bool Asked() const { return asked_; }
  // Called once from ClientAccessible's constructor; after that ReportViewChanges starts sending
  // updates.
  void SetAsked() { asked_ = true; }

 protected:
  void paintEvent(QPaintEvent*) override { dlg_.OnPaint(*this); }
  void resizeEvent(QResizeEvent*) override { dlg_.OnSize(); }

  // A left press in the sizing corner starts sizing and never reaches the view.
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && dlg_.InSizingCorner(point)) {
      StartSizing(event->globalPosition().toPoint());
      return;
    }
    if (event->button() == Qt::LeftButton) {
      dlg_.OnLButtonDown(point);
    } else if (event->button() == Qt::RightButton) {
      dlg_.OnRButtonDown(point);
    }
  }

  // The second press of a double-click; only the left button's counts.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    const QPoint point = event->position().toPoint();
    // A double-click in the sizing corner is dropped, just as a single press there is.
    if (event->button() == Qt::LeftButton && !dlg_.InSizingCorner(point)) {
      dlg_.OnLButtonDblClk(point);
    }
  }

  // While the window is sized by hand, its size is the size at the press plus the pointer's
  // travel. For example, 930x610 at the press and a move of (+20, +10) gives 950x620.
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint point = event->position().toPoint();
    if (sizing_) {
      const QPoint moved = event->globalPosition().toPoint() - sizingFrom_;
      dlg_.resize(sizingSize_.width() + moved.x(), sizingSize_.height() + moved.y());
      return;
    }
    // The buttons go along so that OnMouseMove can tell a left-button drag inside the active year
    // entry.
    UpdateCursor(point);
    dlg_.OnMouseMove(point, event->buttons());
  }

  // Only the hand-sizing path sets sizing_, so a release after a system resize just clears it
  // again.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton) {
      sizing_ = false;
    }
  }

 private:
  // The window system sizes the window from the corner when it can; without
  // one (the offscreen platform) the window follows the pointer itself.
  void StartSizing(QPoint globalPoint) {
    QWindow* window = dlg_.windowHandle();
    if (window != nullptr && window->startSystemResize(Qt::BottomEdge | Qt::RightEdge)) {
      return;
    }
    // The start point and size recorded here are what mouseMoveEvent adds the pointer's travel to.
    sizing_ = true;
    sizingFrom_ = globalPoint;
    sizingSize_ = dlg_.size();
  }

  // The corner is tested first, so it wins where it overlaps the year entry's rectangle.
  void UpdateCursor(QPoint point) {
    const platform::ui::Rect& entry = dlg_.yearEdit_.GetRect();
    if (dlg_.InSizingCorner(point)) {
      setCursor(Qt::SizeFDiagCursor);
    } else if (entry.Contains(ToPoint(point))) {
      setCursor(Qt::IBeamCursor);
    } else {
      unsetCursor();
    }
  }

  CMainDlg& dlg_;
  // Stays false until the accessibility layer builds a ClientAccessible for this area.
  bool asked_ = false;
  bool sizing_ = false;
  QPoint sizingFrom_;
  QSize sizingSize_;
};

// The client area as the year view that it shows.
class CMainDlg::ClientAccessible final : public CYearAccessible {
 public:
  // The accessibility layer builds this through the registration in the dialog's constructor. Its
  // year and year entry are the dialog's own, so it reports what the window draws.
  explicit ClientAccessible(ClientArea* area) : CYearAccessible(area, area->Dlg().year_, area->Dlg().yearEdit_) {
    area->SetAsked();
  }
};

// The window's device context: draws into the client surface at once and
// has the screen copy follow. Nested uses share the outermost context.
class CMainDlg::WindowDc final {
 public:
  // Only the outermost WindowDc makes a context. Before it does, EnsureSurface brings the surface
  // to the client's size. Setting openDc_ lets inner ones reuse this context and tells OnSize to
  // defer.
  explicit WindowDc(CMainDlg& dlg) : dlg_(dlg) {
    if (dlg_.openDc_ == nullptr) {
      dlg_.EnsureSurface();
      owned_ = std::make_unique<platform::ui::DeviceContext>(dlg_.surface_);
      dlg_.openDc_ = owned_.get();
    }
  }
  // Instances that did not make the context do nothing. The owner clears openDc_ and destroys its
  // context before PaintAll, so the surface has no context open when PaintAll opens its own. A
  // resize that was deferred then repaints everything. The screen copy is scheduled, and screen
  // readers hear of the change.
  ~WindowDc() {
    if (!owned_) {
      return;
    }
    dlg_.openDc_ = nullptr;
    owned_.reset();
    if (dlg_.fullPaintPending_) {
      dlg_.PaintAll();
    }
    dlg_.client_->update();
    dlg_.ReportViewChanges();
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  // Always the outermost context, whichever WindowDc was made last.
  platform::ui::DeviceContext& Dc() { return *dlg_.openDc_; }
  operator platform::ui::DeviceContext&() { return Dc(); }

 private:
  CMainDlg& dlg_;
  std::unique_ptr<platform::ui::DeviceContext> owned_;
};

// The reminder popup is parented to this window.
CMainDlg::CMainDlg(QWidget* parent) : QDialog(parent), reminderPopup_(std::make_unique<CReminderPopup>(this)) {
  setObjectName(QString::number(IDD_TAVLOCALENDAR_DIALOG));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  // The client area handles its own sizing corner.
  setSizeGripEnabled(false);
  // Registers the factory that makes ClientAccessible for any ClientArea the accessibility layer
  // asks about.
  platform::ui::UseAccessibleInterface<ClientArea, ClientAccessible>();
  auto* layout = new QVBoxLayout(this);
  // Zero margins and spacing leave the client area the whole space below the menu bar, which
  // InSizingCorner and the surface size rely on.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  client_ = new ClientArea(*this);
  layout->addWidget(client_);
  BuildMenu();
  // An application-wide filter sees key presses of every child before the child does; eventFilter
  // picks out this window's.
  QApplication::instance()->installEventFilter(this);
}

// The filter is removed, and each Qt timer still in timers_ is stopped.
CMainDlg::~CMainDlg() {
  QApplication::instance()->removeEventFilter(this);
  for (const auto& [id, timer] : timers_) {
    killTimer(timer.qtId);
  }
}

// OnInitDialog builds the backup, iCal, subscription and sync commands only when both sets were
// given here before it runs. With no calendar set, reminderScan_ and marksFollower_ stay null, so
// ScanReminders and FollowMarks do nothing.
void CMainDlg::SetRecordSets(CLogonSet* logonSet, CCalendarSet* calendarSet) {
  logonSet_ = logonSet;
  calendarSet_ = calendarSet;
  reminderScan_ = calendarSet != nullptr ? std::make_unique<CReminderScan>(*calendarSet, static_cast<CReminderHost&>(*this)) : nullptr;
  marksFollower_ = calendarSet != nullptr ? std::make_unique<CMarksFollower>(year_) : nullptr;
}

// The window runs until it ends, as a modal dialog's loop would, but it is
// the application's main window: not modal, so the window manager gives it
// the hints of an ordinary window.
int CMainDlg::DoModal() {
  // -1 when a control of the window could not be made.
  if (!Create()) {
    return -1;
  }
  QEventLoop loop;
  // closeEvent's done() emits finished, which ends this loop.
  connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
  // A window that did not show runs no loop; result() is returned at once.
  if (isVisible()) loop.exec(QEventLoop::DialogExec);
  return result();
}

bool CMainDlg::Create() {
  // Controls first: OnInitDialog connects the view to the strips made from the buttons.
  if (!CreateControls()) {
    return false;
  }
  OnInitDialog();
  show();
  return true;
}

// The three buttons of dialog 102, by class id with their stored data; one
// that cannot be made keeps the window from opening.
bool CMainDlg::CreateControls() {
  // The i-th control of the resource fills the i-th pointer here, so the resource lists previous
  // year, next year and today in that order.
  std::unique_ptr<CQuandel>* const buttons[] = {&previousYear_, &nextYear_, &today_};
  const std::vector<ControlResource>& controls = MainDialogControls();
  try {
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ControlResource& control = controls[i];
      *buttons[i] = std::make_unique<CQuandel>(
          platform::com::ControlSite{client_, control.id, {}, control.stored, &eventMap_});
    }
  } catch (const platform::com::ComError& error) {
    // Often a damaged registry store, which the text names.
    platform::ui::ShowMessageBox(std::string("TavloCalendar cannot open its main window.\n") + error.what(), title_,
                                 platform::ui::Icon::Error);
    // Create then fails and DoModal returns -1.
    return false;
  }
  // Their tooltips say "Back" and "Next"; a screen reader needs the what.
  previousYear_->Widget()->setAccessibleName(QStringLiteral("Previous year"));
  nextYear_->Widget()->setAccessibleName(QStringLiteral("Next year"));
  today_->Widget()->setAccessibleName(QStringLiteral("Today"));
  // Each strip wraps an existing button; the buttons must outlive them.
  previousYearStrip_ = std::make_unique<CStripQuandel>(*previousYear_);
  nextYearStrip_ = std::make_unique<CStripQuandel>(*nextYear_);
  todayStrip_ = std::make_unique<CStripQuandel>(*today_);
  // Clicks reach these handlers through eventMap_, which every control site was given.
  eventMap_.On(IDC_PREVIOUS_YEAR, CQuandel::kClick, [this] { OnPreviousYear(); });
  eventMap_.On(IDC_NEXT_YEAR, CQuandel::kClick, [this] { OnNextYear(); });
  eventMap_.On(IDC_TODAY, CQuandel::kClick, [this] { GoToToday(); });
  return true;
}

// Menu 129, every command through OnCommand; the action's object name is
// its command id.
void CMainDlg::BuildMenu() {
  // Each popup of the resource becomes one menu. The object name given to each action is what
  // MenuCommand finds it by. Grayed items start disabled.
  for (const MenuResourcePopup& popup : MainMenuResource()) {
    QMenu* menu = menuBar_->addMenu(QString::fromUtf8(popup.text));
    for (const MenuResourceItem& item : popup.items) {
      if (item.id == kMenuSeparator) {
        menu->addSeparator();
        continue;
      }
      QAction* action = menu->addAction(QString::fromUtf8(item.text));
      action->setObjectName(QString::number(item.id));
      action->setEnabled(!item.grayed);
      const int id = item.id;
      connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    }
  }
}

void CMainDlg::OnInitDialog() {
  // 1. The About item sits in the window's own menu (Alt+Space); the icons.
  setWindowIcon(ProgramIcon());
  // 2.
  year_.Connect(this, previousYearStrip_.get(), nextYearStrip_.get(), todayStrip_.get(), &yearEdit_);
  // 3.
  setWindowTitle(QString::fromStdString(title_));
  // 4.
  SetTodayToolTip();
  // 5. Selects today.
  year_.SetYear(platform::CurrentClock().LocalNow().year, nullptr);
  // 6.
  RefreshMarks(nullptr);
  // 7.
  SetTimer(kTimerReminders, kRemindersPeriodMs);
  // Scans at once rather than waiting for the first period.
  ScanReminders();
  // 8.
  ArmMidnightTimer();
  SetTimer(kTimerMarks, kMarksPeriodMs);
  // 9.
  UpdatePasswordMenu();
  // 10.
  if (calendarSet_ != nullptr && logonSet_ != nullptr) {
    CBackupCommands::Window window{this, [this] { EventsChanged(); }, [this] { ScanReminders(); },
                                   [this](int id) { OnCommand(id); }, [] { return InstallDirectory(); }};
    backup_ = std::make_unique<CBackupCommands>(*calendarSet_, *logonSet_, std::move(window));
    // The holidays submenu is taken as the fourth top-level menu, so it depends on the order of
    // the menu resource.
    if (QMenu* holidays = menuBar_->actions().at(3)->menu()) backup_->BuildHolidaysMenu(*holidays);
    ical_ = std::make_unique<CIcalCommands>(
        *calendarSet_, *logonSet_,
        CIcalCommands::Window{this, [this] { EventsChanged(); }, [this] { ScanReminders(); }});
    subscriptions_ = std::make_unique<CSubscriptionCommands>(
        *calendarSet_, *logonSet_,
        CSubscriptionCommands::Window{this, [this] { RefreshMarks(true); }, [this] { ScanReminders(); }});
    // The first refresh comes after kSubscriptionsFirstMs. OnTimer then rearms this timer with
    // kSubscriptionsPeriodMs.
    SetTimer(kTimerSubscriptions, kSubscriptionsFirstMs);
  }
  if (calendarSet_ != nullptr && logonSet_ != nullptr) {
    syncRunner_ = std::make_unique<CSyncRunner>(
        *calendarSet_, *logonSet_,
        CSyncRunner::Window{this, menuBar_, [this] { RefreshMarks(true); }, [this] { ScanReminders(); }});
    sync_ = std::make_unique<CSyncCommands>(
        CSyncCommands::Window{this,
                              [this](const SyncAccount& account, const std::string& password) {
                                // syncRunner_ is made before sync_ and lives as long as the
                                // window, so this callback always finds it.
                                syncRunner_->SyncNow(account, password);
                              },
                              [this] { syncRunner_->AccountChanged(); }},
        syncRunner_->Passwords());
    // Started only after sync_ exists.
    syncRunner_->Start();
  }
  // Never so small that the strip or the month blocks stop being legible.
  const platform::ui::Size least = CYear::MinimumClientSize();
  // least is a client size, so the menu bar's height is added to it for the whole window.
  setMinimumSize(least.cx, least.cy + menuBar_->sizeHint().height());
  // 11.
  RestorePlacement();
  // From here painting, FollowMarks and the key table take effect.
  initialised_ = true;
}

// A second start of the program asks this window who it is, once the
// window is there to be brought forward: from its first paint on.
void CMainDlg::StartAnswering() {
  // The server is named by the title. A second start's request brings this window forward and gets
  // kIdentificationValue, by which it knows this window as its own program. OnPaint calls this
  // only while singleInstance_ is still null.
  singleInstance_ = std::make_unique<platform::shell::SingleInstanceServer>(title_, [this] {
    BringToFront();
    return kIdentificationValue;
  });
}

bool CMainDlg::IsAnswering() const { return singleInstance_ != nullptr && singleInstance_->IsListening(); }

void CMainDlg::SetTodayToolTip() {
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  // Rebuilt from the clock here and on each midnight firing, so the tooltip follows the date.
  today_->SetToolTipText(CDateHeader().LongHeading(now.month, now.day, now.year));
}

// Only the commands that fit the calendar's password state.
void CMainDlg::UpdatePasswordMenu() {
  // A password counts only when the set is open, has a record and that record's password is not
  // empty. Otherwise only Create is enabled.
  const bool hasPassword = logonSet_ != nullptr && logonSet_->IsOpen() && logonSet_->GetRecordCount() > 0 &&
                           !logonSet_->m_Password.empty();
  MenuCommand(ID_PASSWORD_CREATE)->setEnabled(!hasPassword);
  MenuCommand(ID_PASSWORD_CHANGE)->setEnabled(hasPassword);
  MenuCommand(ID_PASSWORD_REMOVE)->setEnabled(hasPassword);
}

// Maps the three control ids to their buttons; any other id gives null.
CQuandel* CMainDlg::Button(int id) const {
  switch (id) {
    case IDC_PREVIOUS_YEAR:
      return previousYear_.get();
    case IDC_NEXT_YEAR:
      return nextYear_.get();
    case IDC_TODAY:
      return today_.get();
    default:
      return nullptr;
  }
}

QWidget* CMainDlg::Client() const { return client_; }

// findChild searches every action under the menu bar for the object name BuildMenu gave it.
QAction* CMainDlg::MenuCommand(int id) const { return menuBar_->findChild<QAction*>(QString::number(id)); }

// ---------------------------------------------------------------- commands

void CMainDlg::OnCommand(int id) {
  // Fixed commands come first, then the day menu range. Backup, iCal, sync and subscription
  // commands act only when OnInitDialog built their objects.
  switch (id) {
    case ID_HELP_HELP:
      OnHelp();
      return;
    case ID_HELP_ABOUT:
      OnAbout();
      return;
    case ID_EVENTS_FIND:
      OnFind();
      return;
    case ID_PASSWORD_CREATE:
    case ID_PASSWORD_CHANGE:
    case ID_PASSWORD_REMOVE:
      // The menu is refreshed only when RunPasswordCommand returns true.
      if (logonSet_ != nullptr && RunPasswordCommand(id, *logonSet_, this, title_)) UpdatePasswordMenu();
      return;
    case ID_EVENTS_PRINT:
      // Prints the year of the selected date.
      if (calendarSet_ != nullptr) PrintEvents(*calendarSet_, year_.GetSelectedDate().year, this);
      return;
    default:
      break;
  }
  // This range covers both New Event and the event items, which ShowDayMenu numbers from
  // ID_DAYMENU_FIRST_EVENT.
  if (id >= ID_DAYMENU_NEW_EVENT && id <= ID_DAYMENU_LAST) {
    OnDayMenuCommand(id);
    return;
  }
  if (backup_ != nullptr) {
    if (id == ID_BACKUP_EXPORT) backup_->OnExport();
    if (id == ID_BACKUP_IMPORT) backup_->OnImport();
    if (id >= ID_HOLIDAYS_ADD_FIRST && id <= ID_HOLIDAYS_ADD_LAST) backup_->AddHolidaySet(id);
    if (id >= ID_HOLIDAYS_REMOVE_FIRST && id <= ID_HOLIDAYS_REMOVE_LAST) backup_->RemoveHolidaySet(id);
  }
  if (ical_ != nullptr) {
    if (id == ID_BACKUP_IMPORT_ICAL) ical_->OnImport();
    if (id == ID_BACKUP_EXPORT_ICAL) ical_->OnExport();
  }
  if (id == ID_BACKUP_SYNCHRONIZE && sync_ != nullptr) sync_->OnSynchronize();
  if (subscriptions_ != nullptr && id == ID_BACKUP_SUBSCRIBE) subscriptions_->OnSubscribe();
}

void CMainDlg::OnSysCommand(int id) {
  // The low four bits are ignored, so any id differing from IDM_ABOUTBOX only there also opens
  // About.
  if ((id & 0xFFF0) == IDM_ABOUTBOX) {
    OnAbout();
    return;
  }
  QWindow* window = windowHandle();
  switch (id) {
    case SC_MINIMIZE:
      showMinimized();
      break;
    case SC_MAXIMIZE:
      showMaximized();
      break;
    case SC_RESTORE:
      showNormal();
      break;
    case SC_CLOSE:
      close();
      break;
    case SC_MOVE:
      // Move and Size need a native window, which the window system then drives.
      if (window != nullptr) window->startSystemMove();
      break;
    case SC_SIZE:
      if (window != nullptr) window->startSystemResize(Qt::BottomEdge | Qt::RightEdge);
      break;
    default:
      break;
  }
}

// The window's own menu with the About item below a separator. The window
// manager owns the title bar's menu, so this one opens with Alt+Space.
void CMainDlg::ShowSystemMenu() {
  // While minimized or maximized, Restore is enabled and Move and Size are not; otherwise the
  // reverse.
  const bool restorable = isMinimized() || isMaximized();
  platform::ui::PopupMenu menu;
  menu.AppendItem(SC_RESTORE, "&Restore", restorable);
  menu.AppendItem(SC_MOVE, "&Move", !restorable);
  menu.AppendItem(SC_SIZE, "&Size", !restorable);
  menu.AppendItem(SC_MINIMIZE, "Mi&nimize", !isMinimized());
  menu.AppendItem(SC_MAXIMIZE, "Ma&ximize", !isMaximized());
  menu.AppendSeparator();
  menu.AppendItem(SC_CLOSE, "&Close\tAlt+F4");
  menu.AppendSeparator();
  menu.AppendItem(IDM_ABOUTBOX, LoadResourceString(IDS_ABOUTBOX));
  // The menu opens at the window's top-left corner in screen coordinates. A result of 0 means
  // nothing was chosen.
  if (const int chosen = platform::ui::TrackPopupMenu(menu, ToPoint(mapToGlobal(QPoint(0, 0))), this)) {
    OnSysCommand(chosen);
  }
}

void CMainDlg::OnAbout() {
  CAboutDlg about(osName_, title_, this);
  about.DoModal();
}

void CMainDlg::OnHelp() { ShowHelp(title_); }

// ---------------------------------------------------------------- reminders

void CMainDlg::ScanReminders() {
  if (reminderScan_) reminderScan_->ScanReminders();
}

void CMainDlg::ShowReminder(const DueReminder& reminder) { reminderPopup_->ShowReminder(reminder); }

void CMainDlg::StartReminderTimer(int id, int delayMs) { SetTimer(id, delayMs); }

// Valid only with a calendar set, since reminderScan_ exists only then.
int& CMainDlg::ReminderTimerCounter() { return reminderScan_->TimerCounter(); }

CReminderWindow* CMainDlg::ReminderWindow() const { return reminderPopup_->Window(); }

void CMainDlg::BringToFront() {
  // Only the minimized flag is cleared, so a maximized window comes back maximized.
  if (isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
  }
  show();
  raise();
  activateWindow();
}

// ------------------------------------------------------------------- marks

// Saved, deleted or imported here: the marks now, the server a little later.
void CMainDlg::EventsChanged() {
  RefreshMarks(true);
  if (syncRunner_ != nullptr) syncRunner_->EventsChanged();
}

void CMainDlg::RefreshMarks(bool redraw) {
  // With true, a new WindowDc draws the marks, and its end copies them to the screen and reports
  // to screen readers. With false, the marks are only read.
  if (redraw) {
    WindowDc dc(*this);
    RefreshMarks(&dc.Dc());
  } else {
    RefreshMarks(nullptr);
  }
}

void CMainDlg::RefreshMarks(platform::ui::DeviceContext* dc) {
  try {
    ReadYearMarks(*calendarSet_, year_);
  } catch (const platform::odbc::DatabaseError& error) {
    // After a database error the marks are cleared, so the view never shows marks of the last good
    // read. The user is told, and the redraw below still runs.
    year_.ClearMarks();
    ReportDatabaseError(error);
  }
  if (dc != nullptr) {
    year_.Redraw(*dc);
  }
}

// Screen readers hear of every move the commands made; only once one asked
// for the view, so that no interfaces are made for nobody.
void CMainDlg::ReportViewChanges() {
  // The interface fetched here exists only because the layer asked once; before that, nothing is
  // reported.
  if (!client_->Asked()) return;
  if (auto* view = dynamic_cast<CYearAccessible*>(QAccessible::queryAccessibleInterface(client_))) view->Update();
}

void CMainDlg::FollowMarks() {
  // Redraws only after initialisation, and only when the follower reports a change.
  if (initialised_ && marksFollower_ && marksFollower_->Follow()) {
    WindowDc dc(*this);
    year_.Redraw(dc);
  }
}

void CMainDlg::ReportDatabaseError(const platform::odbc::DatabaseError& error) {
  platform::ui::ShowMessageBox(DatabaseErrorMessage(error), title_, platform::ui::Icon::Error);
}

// ---------------------------------------------------------------- day menu

namespace {

// A subject may run to 200 characters; the menu shows the start of it and
// the event dialog the whole.
std::string DayMenuText(const std::string& text) {
  // The limit is kDayMenuTextChars times the menu font's average character width. At 7 pixels a
  // character, each allowed character adds 7 pixels. Longer text ends in an ellipsis.
  const QFontMetrics metrics(QApplication::font("QMenu"));
  return metrics
      .elidedText(QString::fromStdString(text), Qt::ElideRight, CMainDlg::kDayMenuTextChars * metrics.averageCharWidth())
      .toStdString();
}

}  // namespace

void CMainDlg::ShowDayMenu(QPoint screenPoint) {
  platform::ui::PopupMenu menu;
  // The map is rebuilt for each menu. Its key is the item id written in decimal, and its value is
  // the request the event dialog gets.
  dayMenuMap_.clear();
  menu.AppendItem(ID_DAYMENU_NEW_EVENT, kNewEvent);
  dayMenuMap_[platform::text::Format("%d", ID_DAYMENU_NEW_EVENT)] = kNewEvent;

  const SelectedDate date = year_.GetSelectedDate();
  try {
    calendarSet_->EventsOfDay(date.year, date.month, date.day, CCalendarSet::kSortDayMenu);
    // The separator appears only when the day has at least one event.
    if (!calendarSet_->IsEOF()) {
      menu.AppendSeparator();
    }
    // Items are numbered in the order the query returns them: the third event gets
    // ID_DAYMENU_FIRST_EVENT + 2.
    for (int i = 0; !calendarSet_->IsEOF(); calendarSet_->MoveNext(), ++i) {
      const int id = ID_DAYMENU_FIRST_EVENT + i;
      const std::string& subject = calendarSet_->m_Subject;
      const std::string& time = calendarSet_->m_USA_Time;
      // Timed events show their time, two spaces, then the subject.
      menu.AppendItem(id, DayMenuText(time == kAllDay ? subject
                                                  : platform::text::Format("%s  %s", time.c_str(), subject.c_str())));
      // The request picks this one occurrence by the date and the event's creation timestamp.
      dayMenuMap_[platform::text::Format("%d", id)] =
          CCalendarSet::OneOccurrenceFilter(date.year, date.month, date.day, calendarSet_->m_Creation_Timestamp);
    }
  } catch (const platform::odbc::DatabaseError& error) {
    // After an error, the menu still opens with the items added so far.
    ReportDatabaseError(error);
  }

  const int chosen = platform::ui::TrackPopupMenu(menu, ToPoint(screenPoint), this);
  // Only day menu ids are passed on; other results, 0 among them, are dropped.
  if (chosen >= ID_DAYMENU_NEW_EVENT && chosen <= ID_DAYMENU_LAST) {
    OnCommand(chosen);
  }
}

void CMainDlg::OnDayMenuCommand(int id) {
  const auto request = dayMenuMap_.find(platform::text::Format("%d", id));
  // An id with no entry in the map is ignored, as are missing record sets.
  if (request == dayMenuMap_.end() || calendarSet_ == nullptr || logonSet_ == nullptr) return;
  const SelectedDate date = year_.GetSelectedDate();
  CSettingsEventCount eventCount(*logonSet_);
  CEventDialog dialog(*calendarSet_, eventCount, this);
  dialog.SetDate(date.year, date.month, date.day);
  dialog.SetRequest(request->second);
  // A cancelled dialog changes nothing.
  if (dialog.DoModal() != platform::ui::IDOK) return;
  EventsChanged();
  const platform::DateTime today = platform::CurrentClock().LocalNow();
  // Reminders are rescanned only when the edited day is today.
  if (date.year == today.year && date.month == today.month && date.day == today.day) ScanReminders();
}

// -------------------------------------------------------------------- find

void CMainDlg::OnFind() {
  if (calendarSet_ == nullptr || logonSet_ == nullptr) return;
  CSettingsEventCount eventCount(*logonSet_);
  CFindDialog dialog(*calendarSet_, eventCount,
                     FindOwner{[this] { EventsChanged(); }, [this] { ScanReminders(); }}, this);
  dialog.DoModal();
  // The view moves only when the dialog gives back a date to go to.
  if (const std::optional<CQmDate> date = dialog.GoToDate()) ShowDate(date->GetYear(), date->GetMonth(), date->GetDay());
}

// ------------------------------------------------------------- navigation

void CMainDlg::OnPreviousYear() {
  // Stops at kFirstYear, so the year never drops below it.
  if (year_.GetYear() - 1 < kFirstYear) {
    return;
  }
  ShowYear(year_.GetYear() - 1);
}

void CMainDlg::OnNextYear() {
  if (year_.GetYear() + 1 > kLastYear) {
    return;
  }
  ShowYear(year_.GetYear() + 1);
}

void CMainDlg::ShowYear(int year) {
  // Deactivating the entry, setting the year and reading the marks share one context, so the
  // screen is copied once at the end.
  WindowDc dc(*this);
  DeactivateYearEntry(dc);
  year_.SetYear(year, &dc.Dc());
  RefreshMarks(&dc.Dc());
}

void CMainDlg::GoToToday() {
  WindowDc dc(*this);
  // The entry is deactivated even when today is already selected.
  DeactivateYearEntry(dc);
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  if (year_.GetSelectedDate() == SelectedDate{now.year, now.month, now.day}) {
    return;
  }
  // Within the shown year the marks stay valid; only a change of year reads them again.
  if (now.year == year_.GetYear()) {
    year_.TodayInThisYear(dc);
  } else {
    year_.SetYear(now.year, &dc.Dc());
    RefreshMarks(&dc.Dc());
  }
}

void CMainDlg::ShowDate(int year, int month, int day) {
  // A year of -1 is ignored.
  if (year == -1) {
    return;
  }
  WindowDc dc(*this);
  // Marks are read again only when GoToDate returns true.
  if (year_.GoToDate(dc, year, month, day)) {
    RefreshMarks(&dc.Dc());
  }
}

void CMainDlg::DeactivateYearEntry(platform::ui::DeviceContext& dc) {
  if (yearEdit_.IsActive()) {
    yearEdit_.Deactivate(dc);
  }
}

// ------------------------------------------------------------------ timers

void CMainDlg::SetTimer(int id, int elapseMs) {
  // Killing first keeps one Qt timer per id. Qt timers repeat until killed, which is why OnTimer
  // kills one-shot reminder timers itself.
  KillTimer(id);
  timers_[id] = Timer{startTimer(elapseMs, Qt::PreciseTimer), elapseMs};
}

void CMainDlg::KillTimer(int id) {
  if (const auto it = timers_.find(id); it != timers_.end()) {
    killTimer(it->second.qtId);
    timers_.erase(it);
  }
}

// The period last set for the id, or nullopt when no timer runs under it.
std::optional<int> CMainDlg::TimerPeriod(int id) const {
  if (const auto it = timers_.find(id); it != timers_.end()) {
    return it->second.periodMs;
  }
  return std::nullopt;
}

void CMainDlg::timerEvent(QTimerEvent* event) {
  // Maps Qt's timer id back to the window's own id; ids that are not ours go on to QDialog.
  for (const auto& [id, timer] : timers_) {
    if (timer.qtId == event->timerId()) {
      OnTimer(id);
      return;
    }
  }
  QDialog::timerEvent(event);
}

void CMainDlg::OnTimer(int id) {
  if (id == kTimerReminders) {
    ScanReminders();
  } else if (id == kTimerMidnight) {
    ArmMidnightTimer();
  } else if (id == kTimerMarks) {
    FollowMarks();
  } else if (id == kTimerSubscriptions) {
    SetTimer(kTimerSubscriptions, kSubscriptionsPeriodMs);
    if (subscriptions_ != nullptr) subscriptions_->RefreshDue();
  } else if (id == kTimerCaret) {
    if (yearEdit_.IsActive()) {
      WindowDc dc(*this);
      yearEdit_.BlinkStep(dc);
    } else {
      KillTimer(kTimerCaret);
    }
  } else if (id >= kFirstReminderTimer) {
    KillTimer(id);
    ScanReminders();
  }
}

// Fires about half a second after the next midnight; a firing on a later
// moment than the last day seen moves the view to today.
void CMainDlg::ArmMidnightTimer() {
  KillTimer(kTimerMidnight);
  const platform::DateTime now = platform::CurrentClock().LocalNow();
  // At 22:30:00, secondsLeft = 86399 - 81000 = 5399, so the wait is 5,400,500 ms, which ends at
  // 00:00:00.5.
  const int secondsLeft = kLastSecondOfDay - (now.hour * 3600 + now.minute * 60 + now.second);
  SetTimer(kTimerMidnight, secondsLeft * 1000 + kMidnightLateMs);
  // The first call only records now, so it never moves the view.
  if (lastDaySeen_.year == kFirstYear) {
    lastDaySeen_ = now;
  }
  // The comparison includes the time of day, so any call with a later clock counts, not only one
  // on a new date.
  if (!Later(now, lastDaySeen_)) {
    return;
  }
  SetTodayToolTip();
  {
    WindowDc dc(*this);
    year_.SetYear(now.year, &dc.Dc());
    RefreshMarks(&dc.Dc());
  }
  // Recorded after redrawing, so the next firing compares against this moment.
  lastDaySeen_ = now;
  ScanReminders();
}

// -------------------------------------------------------------- placement

void CMainDlg::SavePlacement() { WritePlacement(kPlacementSection, GetWindowPlacement(*this)); }

void CMainDlg::RestorePlacement() {
  // With no stored placement, the default size is centred on the screen.
  const std::optional<WindowPlacement> stored = ReadPlacement(kPlacementSection);
  if (stored) {
    SetWindowPlacement(*this, *stored);
    return;
  }
  CentreOnScreen(*this, {kDefaultWidth, kDefaultHeight});
}

// ---------------------------------------------------------- window events

bool CMainDlg::event(QEvent* event) {
  // Theme changes go to the year view. A return to the active state after a deactivation checks
  // for changed marks.
  if (event->type() == QEvent::ThemeChange) {
    year_.ThemeChanged();
  } else if (event->type() == QEvent::WindowDeactivate) {
    wasDeactivated_ = true;
  } else if (event->type() == QEvent::WindowActivate && wasDeactivated_) {
    wasDeactivated_ = false;
    FollowMarks();
  }
  return QDialog::event(event);
}

void CMainDlg::closeEvent(QCloseEvent* event) {
  // A sync waiting for the server would keep the program from ending.
  if (syncRunner_ != nullptr) syncRunner_->Cancel();
  SavePlacement();
  reminderPopup_->Destroy();
  // done() emits finished and ends DoModal's loop with Rejected as the result.
  done(QDialog::Rejected);
  event->accept();
}

// At the screen's own resolution: a scaled desktop (200 %) gets the view
// drawn with twice the pixels, not a picture of it enlarged.
void CMainDlg::EnsureSurface() {
  // The 1x1 floor keeps the image from being empty when the client area has no size. At a scale of
  // 2.0, a 400x300 area gets an 800x600 image that still measures 400x300.
  const QSize size = client_->size().expandedTo(QSize(1, 1));
  const qreal scale = client_->devicePixelRatioF();
  // The surface is made again, blank white, only when its size or scale changed.
  if (SurfaceSize() != size || surface_.devicePixelRatio() != scale) {
    surface_ = QImage(size * scale, QImage::Format_RGB32);
    surface_.setDevicePixelRatio(scale);
    surface_.fill(Qt::white);
  }
}

QSize CMainDlg::SurfaceSize() const { return surface_.deviceIndependentSize().toSize(); }

// The whole client area again: the strip, the blocks and the buttons' places.
void CMainDlg::PaintAll() {
  // The flag is cleared even before initialisation, so a deferred repaint is not repeated.
  fullPaintPending_ = false;
  if (!initialised_) {
    return;
  }
  EnsureSurface();
  {
    platform::ui::DeviceContext dc(surface_);
    year_.Paint(dc, {0, 0, SurfaceSize().width(), SurfaceSize().height()});
  }
  client_->update();
}

void CMainDlg::OnSize() {
  // While a context is open, the full repaint waits for the WindowDc's end.
  if (openDc_ != nullptr) {
    fullPaintPending_ = true;
    return;
  }
  PaintAll();
}

void CMainDlg::OnPaint(QWidget& client) {
  QPainter painter(&client);
  // While minimized, the icon is drawn centred on the button-face colour. A 32-pixel icon in a
  // 100x80 area goes at (34, 24).
  if (isMinimized()) {
    const QRect area = client.rect();
    const int size = IconSize().cx;
    const platform::ui::Rgb face = platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace);
    painter.fillRect(area, QColor(face.r, face.g, face.b));
    painter.drawPixmap((area.width() - size) / 2, (area.height() - size) / 2, ProgramIcon().pixmap(size, size));
    return;
  }
  // If the client's size or scale no longer matches the surface and no context is open, the
  // surface is painted again first, so a copy of the wrong size is never drawn.
  if (initialised_ && openDc_ == nullptr &&
      (SurfaceSize() != client.size() || surface_.devicePixelRatio() != client.devicePixelRatioF())) {
    painter.end();
    PaintAll();
    painter.begin(&client);
  }
  painter.drawImage(0, 0, surface_);
  // The first paint after initialisation starts answering second starts; singleInstance_ keeps it
  // to once.
  if (initialised_ && !singleInstance_) {
    StartAnswering();
  }
}

// The corner is a kSizingCorner-wide square just inside the bottom-right corner. With a width of
// 400 and a corner of 16, x runs from 384 to 399.
bool CMainDlg::InSizingCorner(QPoint point) const {
  return point.x() >= client_->width() - kSizingCorner && point.y() >= client_->height() - kSizingCorner &&
         point.x() < client_->width() && point.y() < client_->height();
}

// ------------------------------------------------------------------ mouse

void CMainDlg::OnLButtonDown(QPoint point) {
  previousYear_->Widget()->setFocus();
  WindowDc dc(*this);
  // A press inside the entry places the caret and starts its blinking; a press outside ends
  // editing. Either way the view also gets the click.
  if (yearEdit_.GetRect().Contains(ToPoint(point))) {
    yearEdit_.ClickAt(point.x(), dc);
    SetTimer(kTimerCaret, kCaretBlinkMs);
  } else {
    DeactivateYearEntry(dc);
  }
  year_.ClickAt(point.x(), point.y(), dc);
}

void CMainDlg::OnLButtonDblClk(QPoint point) {
  bool hit = false;
  {
    WindowDc dc(*this);
    if (yearEdit_.GetRect().Contains(ToPoint(point))) {
      yearEdit_.Activate(dc);
    }
    hit = year_.ClickAt(point.x(), point.y(), dc);
  }
  if (hit) {
    ShowDayMenu(client_->mapToGlobal(point));
  }
}

void CMainDlg::OnRButtonDown(QPoint point) {
  previousYear_->Widget()->setFocus();
  bool hit = false;
  {
    WindowDc dc(*this);
    hit = year_.ClickAt(point.x(), point.y(), dc);
  }
  if (hit) {
    ShowDayMenu(client_->mapToGlobal(point));
  }
}

void CMainDlg::OnMouseMove(QPoint point, Qt::MouseButtons buttons) {
  // A drag edits only when the left button alone is held and the entry is active.
  if (buttons == Qt::LeftButton && yearEdit_.IsActive()) {
    WindowDc dc(*this);
    yearEdit_.DragTo(point.x(), dc);
  }
}

// -------------------------------------------------------------------- keys

bool CMainDlg::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses of widgets in this window, after initialisation, go to the key table. A true
  // result swallows the key before the widget sees it.
  if (event->type() == QEvent::KeyPress && initialised_ && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    return PreTranslateKey(*static_cast<QKeyEvent*>(event));
  }
  return QDialog::eventFilter(watched, event);
}

// The main window's keyboard table; a key it does not name goes on to the
// dialog's own handling.
bool CMainDlg::PreTranslateKey(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  // This is a bit test, so Ctrl with Shift or Alt still matches the shortcuts below.
  const bool control = modifiers & Qt::ControlModifier;
  switch (key.key()) {
    // QDialog treats Escape as reject, which would close the main window, so Escape is swallowed
    // here.
    case Qt::Key_Escape:
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      OnTab();
      return true;
    case Qt::Key_F1:
      OnCommand(ID_HELP_HELP);
      return true;
    case Qt::Key_Space:
      if (modifiers == Qt::AltModifier) {
        ShowSystemMenu();
        return true;
      }
      break;
    default:
      break;
  }
  if (control) {
    switch (key.key()) {
      case Qt::Key_F:
        OnCommand(ID_EVENTS_FIND);
        return true;
      case Qt::Key_P:
        OnCommand(ID_EVENTS_PRINT);
        return true;
      case Qt::Key_H:
        OnCommand(ID_HELP_HELP);
        return true;
      case Qt::Key_A:
        OnAbout();
        return true;
      default:
        break;
    }
  }
  // While the entry is active, the remaining keys edit it instead of moving the view.
  if (yearEdit_.IsActive()) {
    return YearEntryKey(key);
  }
  switch (key.key()) {
    case Qt::Key_Menu: {
      const platform::ui::Rect cell = year_.SelectedCellRect();
      // The menu key opens the day menu at the centre of the selected cell.
      ShowDayMenu(client_->mapToGlobal(QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2)));
      return true;
    }
    case Qt::Key_Home:
      GoToToday();
      return true;
    // PageUp moves forward a year and PageDown back.
    case Qt::Key_PageUp:
      OnNextYear();
      return true;
    case Qt::Key_PageDown:
      OnPreviousYear();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      WindowDc dc(*this);
      // A step across the year's boundary changes the year, and only then are marks read again.
      const bool yearChanged = key.key() == Qt::Key_Left ? year_.PreviousDay(dc) : year_.NextDay(dc);
      if (yearChanged) {
        RefreshMarks(&dc.Dc());
      }
      return true;
    }
    case Qt::Key_Up: {
      WindowDc dc(*this);
      year_.WeekUp(dc);
      return true;
    }
    case Qt::Key_Down: {
      WindowDc dc(*this);
      year_.WeekDown(dc);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The dialog's OK action is empty.
      return true;
    default:
      return false;
  }
}

// The editing keys of the active year entry, and Enter.
bool CMainDlg::YearEntryKey(const QKeyEvent& key) {
  const bool shift = key.modifiers() & Qt::ShiftModifier;
  const int code = key.key();
  // Qt's codes for 0 to 9 are consecutive, so the offset from Key_0 gives the digit.
  if (code >= Qt::Key_0 && code <= Qt::Key_9) {
    WindowDc dc(*this);
    yearEdit_.TypeDigit(static_cast<char>('0' + (code - Qt::Key_0)), dc);
    return true;
  }
  switch (code) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OnEnter();
      return true;
    case Qt::Key_Delete: {
      WindowDc dc(*this);
      yearEdit_.Delete(dc);
      return true;
    }
    case Qt::Key_Left: {
      WindowDc dc(*this);
      yearEdit_.Left(shift, dc);
      return true;
    }
    case Qt::Key_Right: {
      WindowDc dc(*this);
      yearEdit_.Right(shift, dc);
      return true;
    }
    case Qt::Key_Home: {
      WindowDc dc(*this);
      yearEdit_.Home(shift, dc);
      return true;
    }
    case Qt::Key_End: {
      WindowDc dc(*this);
      yearEdit_.End(shift, dc);
      return true;
    }
    default:
      return false;
  }
}

void CMainDlg::OnTab() {
  WindowDc dc(*this);
  // Tab toggles the entry. Activating it also starts the caret timer, which OnTimer stops once the
  // entry is inactive.
  if (yearEdit_.IsActive()) {
    yearEdit_.Deactivate(dc);
    return;
  }
  yearEdit_.Activate(dc);
  SetTimer(kTimerCaret, kCaretBlinkMs);
}

void CMainDlg::OnEnter() {
  // Without an edit, Enter does nothing.
  if (!yearEdit_.Changed()) {
    return;
  }
  WindowDc dc(*this);
  yearEdit_.Commit(dc);
  // The value is read after Commit. The year changes only when it differs from the one shown.
  const int year = yearEdit_.Value();
  if (year != year_.GetYear()) {
    year_.SetYear(year, &dc.Dc());
    RefreshMarks(&dc.Dc());
  }
}
