// Shows due reminders: in the one reminder window, opened by the first
// reminder and forgotten when the user closes it, and as a desktop
// notification beside it.
#pragma once

#include <QPointer>

#include "calendar/reminders/reminder_scan.h"

class QWidget;
class CReminderWindow;

class CReminderPopup final {
 public:
  static constexpr const char* kNoMemory = "There is not enough memory to perform requested operation.";

  // The owner is the main window, which the window belongs to.
  explicit CReminderPopup(QWidget* owner);
  // Destroys an open window with its owner.
  ~CReminderPopup();
  CReminderPopup(const CReminderPopup&) = delete;
  CReminderPopup& operator=(const CReminderPopup&) = delete;

  void ShowReminder(const DueReminder& reminder);
  // Destroys the window if one is open.
  void Destroy();
  // The open window; null when none is open.
  CReminderWindow* Window() const;

 private:
  // The window is being destroyed.
  void OnReminderClosed();
  void RestoreOwner();
  bool Open();

  QWidget* owner_;
  QPointer<CReminderWindow> window_;
};
