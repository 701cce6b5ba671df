// "Synchronize": the server's address, user name and password, the user's
// calendars found there, and the one to synchronize with. Finding them runs
// under a busy cursor while Cancel stays live; errors are told in plain
// words and leave the dialog open. With an account saved the dialog shows
// it and offers to remove it, and to synchronize now where the window can.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calendar/account/sync_account.h"
#include "calendar/caldav/caldav_client.h"
#include "common/resize_standards.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CSyncAccountDialog final : public QDialog {
 public:
  // Control ids; OK is 1 and Cancel 2, as everywhere.
  static constexpr int kDialogId = 172;
  static constexpr int kAddressId = 1231;
  static constexpr int kUserId = 1232;
  static constexpr int kPasswordId = 1233;
  static constexpr int kFindId = 1234;
  static constexpr int kStatusId = 1235;
  static constexpr int kCalendarsId = 1236;
  static constexpr int kRemoveId = 1237;
  static constexpr int kSyncNowId = 1238;
  // DoModal's answers besides Accepted and Rejected.
  static constexpr int kSyncNowResult = 3;
  static constexpr int kRemoveResult = 4;

  // saved: the account saved already, shown with its password where known.
  CSyncAccountDialog(const std::optional<SyncAccount>& saved, const std::string& knownPassword, bool offerSyncNow,
                     QWidget* parent);
  ~CSyncAccountDialog() override;
  CSyncAccountDialog(const CSyncAccountDialog&) = delete;
  CSyncAccountDialog& operator=(const CSyncAccountDialog&) = delete;

  int DoModal() { return exec(); }

  // After OK: the account chosen and the password it was found with.
  const SyncAccount& Account() const { return account_; }
  const std::string& Password() const { return password_; }

 public slots:
  // While calendars are being looked for, Cancel and Escape stop the search
  // and leave the dialog open.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* CreateField(int id, QLabel*& label, const char* text);
  QPushButton* CreateButton(int id, const char* text);
  void LayOut();
  void OnEdited();
  void OnFind();
  // The user's calendars, asking before plain HTTP; nothing where the search
  // failed (the user was told) or was cancelled.
  std::optional<std::vector<caldav::CalendarCollection>> FindCalendars(SyncAccount& account);
  std::vector<caldav::CalendarCollection> Discover(const SyncAccount& account);
  void SetBusy(bool busy);
  void ShowCalendars();
  void UpdateButtons();
  void OnOk();

  CResizeStandards standards_;
  QLabel* addressLabel_ = nullptr;
  QLabel* userLabel_ = nullptr;
  QLabel* passwordLabel_ = nullptr;
  QLabel* calendarsLabel_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* passwordField_ = nullptr;
  QPushButton* find_ = nullptr;
  QLabel* status_ = nullptr;
  QListWidget* calendars_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* syncNow_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;

  std::optional<SyncAccount> saved_;
  // The account the listed calendars were found for, and its password.
  SyncAccount found_;
  std::string foundPassword_;
  std::vector<caldav::CalendarCollection> foundCalendars_;
  std::unique_ptr<caldav::Client> client_;  // while looking for calendars
  SyncAccount account_;
  std::string password_;
};
