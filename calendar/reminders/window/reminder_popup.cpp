/*
 * Shows each due reminder as a desktop notification and in a single reminder window: the first
 * reminder opens the window, and later ones add to it and bring it forward. The window calls back
 * as it goes, which clears window_ so that the next reminder opens a new one. Because window_ is a
 * QPointer, it also reads null once the widget is deleted.
 */
#include "calendar/reminders/window/reminder_popup.h"

#include <QWidget>
#include <cstdio>
#include <new>

#include "calendar/reminders/window/reminder_text.h"
#include "calendar/reminders/window/reminder_window.h"
#include "platform/notification/notification.h"
#include "platform/ui/message_box.h"

CReminderPopup::CReminderPopup(QWidget* owner) : owner_(owner) {}

CReminderPopup::~CReminderPopup() { Destroy(); }

CReminderWindow* CReminderPopup::Window() const { return window_; }

void CReminderPopup::OnReminderClosed() { window_ = nullptr; }

void CReminderPopup::Destroy() {
  if (window_ == nullptr) return;
  // The window's destructor runs its close callback, which clears window_ as well.
  delete window_.data();
  window_ = nullptr;
}

void CReminderPopup::ShowReminder(const DueReminder& r) {
  // Runs before the notification and the window, so a minimised main window is back first.
  RestoreOwner();
  const ReminderText text = MakeReminderText(r.day, r.month, r.year, r.usaTime, r.subject);
  platform::notification::CurrentNotifications().Notify(text.heading, text.line);
  // A window is already open: the message joins its list instead of opening a second one.
  if (window_ != nullptr) {
    window_->AddMessage(r.day, r.month, r.year, r.usaTime, r.subject);
    window_->activateWindow();
    window_->setFocus();
    return;
  }
  // If the window cannot open, the reminder has still gone out as a notification.
  if (!Open()) return;
  window_->AddMessage(r.day, r.month, r.year, r.usaTime, r.subject);
  window_->show();
  window_->activateWindow();
  window_->setFocus();
}

// A minimised main window comes back as it was, without taking the focus.
void CReminderPopup::RestoreOwner() {
  if (owner_ == nullptr || !owner_->isMinimized()) return;
  const bool quiet = owner_->testAttribute(Qt::WA_ShowWithoutActivating);
  owner_->setAttribute(Qt::WA_ShowWithoutActivating);
  owner_->setWindowState(owner_->windowState() & ~Qt::WindowMinimized);
  owner_->show();
  owner_->setAttribute(Qt::WA_ShowWithoutActivating, quiet);
}

bool CReminderPopup::Open() {
  CReminderWindow* window = nullptr;
  try {
    window = new CReminderWindow(owner_, [this] { OnReminderClosed(); });
  } catch (const std::bad_alloc&) {
    platform::ui::ShowMessageBox(kNoMemory, owner_ != nullptr ? owner_->windowTitle().toStdString() : "",
                                 platform::ui::Icon::Error);
    return false;
  }
  // Set before Create, so that Destroy can delete a window whose Create fails.
  window_ = window;
  if (!window->Create()) {
    // Like any dialog whose control cannot be made, the window does not open.
    std::fprintf(stderr, "TavloCalendar: the reminder window cannot open: its close button cannot be created\n");
    Destroy();
    return false;
  }
  return true;
}
