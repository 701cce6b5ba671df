#include "calendar/account/dialog/sync_runner.h"

#include <QApplication>
#include <QMenuBar>
#include <QProgressDialog>
#include <QToolButton>

#include "calendar/account/dialog/sync_commands.h"
#include "calendar/caldav/caldav_client.h"
#include "calendar/caldav/caldav_error.h"
#include "calendar/store/calendar_set.h"
#include "calendar/sync/sync_engine.h"
#include "platform/clock/clock.h"
#include "platform/odbc/database_error.h"
#include "platform/registry/registry.h"
#include "platform/text/text.h"
#include "platform/ui/message_box.h"

namespace {

constexpr const char* kTitle = "Synchronization";

std::string Plural(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

ReportView SyncReportView(const CSyncReport& report) {
  ReportView view;
  view.title = kTitle;
  view.counts = {"Received: " + std::to_string(report.createdHere + report.updatedHere + report.deletedHere),
                 "Sent: " + std::to_string(report.createdThere + report.updatedThere + report.deletedThere),
                 "Conflicts: " + std::to_string(report.conflicts), "Left out: " + std::to_string(report.leftOut)};
  for (const SyncReportLine& line : report.lines) {
    view.lines.push_back({SyncReportLine::OutcomeName(line.outcome), line.summary, line.date, line.reason});
  }
  view.text = report.Text();
  return view;
}

// A sync that ended early: what it said, in a report of its own.
ReportView FailureView(const std::string& message) {
  ReportView view;
  view.title = kTitle;
  view.counts = {"Received: -", "Sent: -", "Conflicts: -", "Left out: -"};
  view.lines.push_back({"Error", "-", "-", message});
  view.text = "Not synchronized: " + message + "\n";
  return view;
}

// A sync stopped by the user, the network or the server keeps what it did:
// the next one finishes the work.
struct Failure {
  std::string status;  // plain words for the status
  std::string detail;  // for the report
  bool refusedPassword = false;
};

}  // namespace

CSyncRunner::CSyncRunner(CCalendarSet& set, CLogonSet& settings, Window window, SyncTiming timing)
    : set_(set), settings_(settings), window_(std::move(window)), timing_(timing) {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { OnTimer(); });
  if (window_.menuBar != nullptr) {
    status_ = new QToolButton(window_.menuBar);
    status_->setObjectName(QString::number(kStatusId));
    status_->setAutoRaise(true);
    status_->setFocusPolicy(Qt::NoFocus);
    status_->hide();
    QObject::connect(status_, &QToolButton::clicked, [this] { ShowReport(); });
    window_.menuBar->setCornerWidget(status_, Qt::TopRightCorner);
  }
}

CSyncRunner::~CSyncRunner() { Cancel(); }

void CSyncRunner::Start() { timer_.start(timing_.startMs); }

void CSyncRunner::EventsChanged() {
  if (!timer_.isActive() || timer_.remainingTime() > timing_.afterChangeMs) timer_.start(timing_.afterChangeMs);
}

void CSyncRunner::AccountChanged() {
  refused_ = false;
  askedPassword_ = false;
  lastReport_.reset();
  if (status_ != nullptr) status_->hide();
}

void CSyncRunner::Cancel() {
  if (running_ != nullptr) running_->Cancel();
}

bool CSyncRunner::CanRunNow() const {
  return running_ == nullptr && QApplication::activeModalWidget() == nullptr && !set_.GetConnection().InTransaction();
}

void CSyncRunner::OnTimer() {
  if (!CanRunNow()) {
    timer_.start(timing_.retryMs);
    return;
  }
  timer_.start(timing_.periodMs);
  std::optional<SyncAccount> account;
  try {
    account = LoadSyncAccount();
  } catch (const platform::registry::RegistryError&) {
    // A registry that cannot be read now is read again at the next turn.
  }
  if (!account || refused_) return;
  std::optional<std::string> password = passwords_.Known(*account);
  if (!password && !askedPassword_) {
    askedPassword_ = true;
    password = passwords_.Get(*account, [&] { return AskAccountPassword(window_.widget, *account); });
  }
  if (!password) {
    ShowStatus("Not synchronized: no password", "Choose Synchronize... in the Backup menu to give it.");
    return;
  }
  // The password was asked for in a dialog, in whose loop another sync may have begun.
  if (running_ == nullptr) Run(*account, *password, Trigger::Background);
}

void CSyncRunner::SyncNow(const SyncAccount& account, const std::string& password) {
  if (running_ != nullptr) {
    platform::ui::ShowMessageBox("A synchronization is under way. Its outcome shows in the corner of the menu bar.",
                                 kTitle, platform::ui::Icon::Information);
    return;
  }
  refused_ = false;
  Run(account, password, Trigger::User);
  ShowReport();
}

void CSyncRunner::Run(const SyncAccount& account, const std::string& password, Trigger trigger) {
  caldav::Client client(ClientAccount(account, password));
  running_ = &client;
  ShowStatus("Synchronizing...", "");
  std::optional<QProgressDialog> progress;
  if (trigger == Trigger::User) {
    // Modal over the window: the user waits for the sync they asked for.
    progress.emplace(QStringLiteral("Synchronizing with \"%1\"...").arg(QString::fromStdString(account.collectionName)),
                     QStringLiteral("Cancel"), 0, 0, window_.widget);
    progress->setWindowTitle(QString::fromUtf8(kTitle));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    QObject::connect(&*progress, &QProgressDialog::canceled, [&client] { client.Cancel(); });
    progress->show();
  }
  std::optional<Failure> failure;
  // A sync that ended early may have changed events before it did.
  bool changedHere = true;
  try {
    CSyncEngine engine(set_, settings_, client, ClientCollection(account));
    const CSyncReport report = engine.Run();
    lastReport_ = SyncReportView(report);
    changedHere = report.createdHere + report.updatedHere + report.deletedHere + report.conflicts > 0;
    const platform::DateTime now = platform::CurrentClock().LocalNow();
    std::string text = "Synchronized at " + platform::text::Format("%02d:%02d", now.hour, now.minute);
    if (report.conflicts > 0) text += ", " + Plural(report.conflicts, "conflict", "conflicts");
    ShowStatus(text, "With \"" + account.collectionName + "\" on " + account.url + ". Click for the report.");
  } catch (const caldav::CaldavError& error) {
    failure = Failure{caldav::KindText(error.Kind()), error.what(),
                      error.Kind() == caldav::ErrorKind::WrongPassword};
  } catch (const platform::odbc::DatabaseError& error) {
    failure = Failure{"The calendar could not store a change.", error.what()};
  }
  running_ = nullptr;
  if (progress) progress->reset();
  if (failure) {
    // A refused password is not tried again behind the user's back: servers lock accounts out.
    refused_ = failure->refusedPassword;
    lastReport_ = FailureView(failure->detail);
    ShowStatus("Not synchronized: " + failure->status, "Click for the report.");
  }
  // Most syncs bring nothing: the marks and reminders are read again only
  // when this calendar changed.
  if (!changedHere) return;
  if (window_.refreshMarks) window_.refreshMarks();
  if (window_.scanReminders) window_.scanReminders();
}

void CSyncRunner::ShowStatus(const std::string& text, const std::string& tip) {
  if (status_ == nullptr) return;
  // The menu bar makes room for its corner when the corner shows, not when
  // its text grows.
  status_->hide();
  status_->setText(QString::fromStdString(text));
  status_->setToolTip(QString::fromStdString(tip));
  status_->show();
}

void CSyncRunner::ShowReport() {
  if (!lastReport_) return;
  CReportDialog dialog(*lastReport_, "Synchronization report.txt", window_.widget);
  dialog.DoModal();
}
