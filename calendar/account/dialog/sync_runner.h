// The calendar's syncs with its CalDAV account, for the main window: one at
// start-up, one every few minutes, one a little after the user saves or
// deletes events, and one when asked. A sync runs on the window's thread and
// waits for the server in an event loop, so the window stays live; it never
// starts while a dialog is open or a transaction is under way, and tries
// again shortly. Its outcome shows in a status in the corner of the menu bar,
// which opens the report of the last sync.
#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "calendar/account/account_password.h"
#include "calendar/account/sync_account.h"
#include "calendar/ical/dialog/report_dialog.h"

class CCalendarSet;
class CLogonSet;
class QMenuBar;
class QToolButton;
class QWidget;
namespace caldav {
class Client;
}

// When the syncs run on their own.
struct SyncTiming {
  int startMs = 1000;  // the first sync after start-up
  int periodMs = 5 * 60 * 1000;
  int afterChangeMs = 10 * 1000;
  int retryMs = 30 * 1000;  // after a dialog or a transaction kept a sync waiting
};

class CSyncRunner final {
 public:
  // The status's control id.
  static constexpr int kStatusId = 1241;

  // What the main window lends.
  struct Window {
    QWidget* widget = nullptr;
    QMenuBar* menuBar = nullptr;         // the status goes in its corner
    std::function<void()> refreshMarks;  // with redraw
    std::function<void()> scanReminders;
  };

  // The record sets are borrowed; the settings set is open and on its row.
  CSyncRunner(CCalendarSet& set, CLogonSet& settings, Window window, SyncTiming timing = {});
  ~CSyncRunner();
  CSyncRunner(const CSyncRunner&) = delete;
  CSyncRunner& operator=(const CSyncRunner&) = delete;

  // The account's password for this run, shared with the account's dialog.
  CAccountPassword& Passwords() { return passwords_; }

  // Starts the timers: a sync soon, then every few minutes.
  void Start();
  // Events were saved or deleted here: a sync a little later, once for many.
  void EventsChanged();
  // The account was saved, changed or removed.
  void AccountChanged();
  // A sync at the user's request, under a progress dialog with Cancel; the
  // report follows.
  void SyncNow(const SyncAccount& account, const std::string& password);
  // Ends a sync under way; for a window that closes.
  void Cancel();

 private:
  enum class Trigger { Background, User };
  void OnTimer();
  // False where the sync must wait: a dialog open, a transaction, a sync running.
  bool CanRunNow() const;
  // Runs one sync and shows its outcome in the status.
  void Run(const SyncAccount& account, const std::string& password, Trigger trigger);
  void ShowStatus(const std::string& text, const std::string& tip);
  void ShowReport();

  CCalendarSet& set_;
  CLogonSet& settings_;
  Window window_;
  SyncTiming timing_;
  CAccountPassword passwords_;
  QToolButton* status_ = nullptr;
  QTimer timer_;
  caldav::Client* running_ = nullptr;
  // Asked once a run where no secret store keeps the password.
  bool askedPassword_ = false;
  // A refused password stops the syncs on their own until the user acts.
  bool refused_ = false;
  std::optional<ReportView> lastReport_;
};
