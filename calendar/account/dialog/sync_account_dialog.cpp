// Laid out in pixels at run time like the other dialogs; the list of
// calendars takes whatever room the dialog is given.
#include "calendar/account/dialog/sync_account_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "calendar/caldav/caldav_error.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

namespace {

// Title of the dialog and of every message box it shows.
constexpr const char* kCaption = "Synchronize";

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CSyncAccountDialog::CSyncAccountDialog(const std::optional<SyncAccount>& saved, const std::string& knownPassword,
                                       bool offerSyncNow, QWidget* parent)
    : QDialog(parent), saved_(saved) {
  // Controls are named by their numeric ids.
  setObjectName(QString::number(kDialogId));
  setWindowTitle(QString::fromUtf8(kCaption));
  address_ = CreateField(kAddressId, addressLabel_, "Server &address:");
  address_->setPlaceholderText(QStringLiteral("https://"));
  user_ = CreateField(kUserId, userLabel_, "&User name:");
  passwordField_ = CreateField(kPasswordId, passwordLabel_, "&Password:");
  passwordField_->setEchoMode(QLineEdit::Password);
  find_ = CreateButton(kFindId, "&Find Calendars");
  status_ = new QLabel(this);
  status_->setObjectName(QString::number(kStatusId));
  status_->setFont(standards_.StandardFont().Qt());
  status_->setTextFormat(Qt::PlainText);
  calendarsLabel_ = new QLabel(QStringLiteral("&Calendars:"), this);
  calendarsLabel_->setFont(standards_.StandardFont().Qt());
  calendars_ = new QListWidget(this);
  calendars_->setObjectName(QString::number(kCalendarsId));
  calendars_->setFont(standards_.StandardFont().Qt());
  calendarsLabel_->setBuddy(calendars_);
  // Item views take no name from their label.
  calendars_->setAccessibleName(QStringLiteral("Calendars"));
  remove_ = CreateButton(kRemoveId, "&Remove Account");
  syncNow_ = CreateButton(kSyncNowId, "&Sync Now");
  ok_ = CreateButton(platform::ui::IDOK, "OK");
  cancel_ = CreateButton(platform::ui::IDCANCEL, "Cancel");
  // Remove appears only with a saved account; Sync Now also needs the caller's offerSyncNow.
  remove_->setVisible(saved_.has_value());
  syncNow_->setVisible(saved_.has_value() && offerSyncNow);

  connect(find_, &QPushButton::clicked, this, [this] { OnFind(); });
  connect(ok_, &QPushButton::clicked, this, [this] { OnOk(); });
  connect(cancel_, &QPushButton::clicked, this, &CSyncAccountDialog::reject);
  // Remove and Sync Now close the dialog with their own results, which DoModal returns.
  connect(remove_, &QPushButton::clicked, this, [this] { done(kRemoveResult); });
  connect(syncNow_, &QPushButton::clicked, this, [this] { done(kSyncNowResult); });
  for (QLineEdit* field : {address_, user_, passwordField_}) {
    // textEdited fires for the user's typing but not for setText, so filling the fields here and
    // in OnFind keeps the list.
    connect(field, &QLineEdit::textEdited, this, [this] { OnEdited(); });
  }
  connect(calendars_, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  // A double click chooses like OK.
  connect(calendars_, &QListWidget::itemDoubleClicked, this, [this] { OnOk(); });

  if (saved_) {
    address_->setText(Text(saved_->url));
    user_->setText(Text(saved_->user));
    passwordField_->setText(Text(knownPassword));
    // A saved account counts as found: its one collection is listed, so OK and Sync Now work
    // without a search.
    found_ = *saved_;
    foundPassword_ = knownPassword;
    foundCalendars_ = {ClientCollection(*saved_)};
    ShowCalendars();
  }
  UpdateButtons();
  setMinimumSize(standards_.S(400), standards_.S(300));
  resize(standards_.S(460), standards_.S(360));
  // Centers the dialog on the owner's window.
  if (const QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
  LayOut();
}

CSyncAccountDialog::~CSyncAccountDialog() = default;

QLineEdit* CSyncAccountDialog::CreateField(int id, QLabel*& label, const char* text) {
  auto* field = new QLineEdit(this);
  field->setObjectName(QString::number(id));
  field->setFont(standards_.StandardFont().Qt());
  label = new QLabel(QString::fromUtf8(text), this);
  label->setFont(standards_.StandardFont().Qt());
  label->setBuddy(field);
  return field;
}

QPushButton* CSyncAccountDialog::CreateButton(int id, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), this);
  button->setObjectName(QString::number(id));
  button->setFont(standards_.StandardFont().Qt());
  // Off, so Enter goes only to the default button that UpdateButtons picks.
  button->setAutoDefault(false);
  return button;
}

// Labels left of the fields; Find below them on the right with the status
// beside it; the list fills the middle, the buttons share the bottom row.
void CSyncAccountDialog::LayOut() {
  const int cw = width();
  const int ch = height();
  const int m = standards_.m();
  const int l = standards_.L();
  const int t = standards_.T();
  const int w = standards_.W();
  const int labelWidth = standards_.S(96);
  const int fieldLeft = m + labelWidth;
  // Example: a width of 460 with m 10 and labelWidth 96 gives fieldLeft 106 and fieldWidth 344.
  const int fieldWidth = cw - fieldLeft - m;
  int top = m;
  for (auto [label, field] :
       {std::pair{addressLabel_, address_}, {userLabel_, user_}, {passwordLabel_, passwordField_}}) {
    label->setGeometry(m, top, labelWidth, l);
    field->setGeometry(fieldLeft, top, fieldWidth, l);
    // Each row moves down by a field's height and half a margin.
    top += l + m / 2;
  }
  const int findWidth = w + standards_.S(40);
  find_->setGeometry(cw - m - findWidth, top, findWidth, t);
  // The status takes the width left after three margins and Find.
  status_->setGeometry(m, top, cw - 3 * m - findWidth, t);
  top += t + m / 2;
  calendarsLabel_->setGeometry(m, top, cw - 2 * m, l);
  top += l;
  // The buttons keep to the bottom edge; the list takes every pixel between its label and them, so
  // it grows and shrinks with the dialog.
  const int buttonTop = ch - m - t;
  calendars_->setGeometry(m, top, cw - 2 * m, buttonTop - m - top);
  const int wide = w + standards_.S(30);
  remove_->setGeometry(m, buttonTop, wide, t);
  syncNow_->setGeometry(2 * m + wide, buttonTop, w, t);
  cancel_->setGeometry(cw - m - w, buttonTop, w, t);
  // OK sits one margin to the left of Cancel.
  ok_->setGeometry(cw - 2 * m - 2 * w, buttonTop, w, t);
}

void CSyncAccountDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

// What the list shows belongs to the address, user and password it was
// found with; a change to any of them asks for a new search.
void CSyncAccountDialog::OnEdited() {
  // With nothing listed there is nothing to clear.
  if (foundCalendars_.empty()) return;
  foundCalendars_.clear();
  ShowCalendars();
  UpdateButtons();
}

void CSyncAccountDialog::OnFind() {
  SyncAccount account;
  // The address is normalized and written back to the field once the search succeeds; the user
  // name is trimmed.
  account.url = AccountAddress(address_->text().toStdString());
  account.user = user_->text().trimmed().toStdString();
  if (account.url.empty()) {
    platform::ui::ShowMessageBox("Type the address of your calendar server.", kCaption, platform::ui::Icon::Error);
    address_->setFocus();
    return;
  }
  std::optional<std::vector<caldav::CalendarCollection>> calendars = FindCalendars(account);
  // Nothing here means the user was already told, or cancelled.
  if (!calendars) return;
  if (calendars->empty()) {
    platform::ui::ShowMessageBox("The server holds no calendar for events for this user.", kCaption,
                                 platform::ui::Icon::Error);
    return;
  }
  address_->setText(Text(account.url));
  found_ = account;
  // The password is taken as the search used it; OK hands back this one, and an edit clears the
  // list, so the two never part.
  foundPassword_ = passwordField_->text().toStdString();
  foundCalendars_ = std::move(*calendars);
  ShowCalendars();
  calendars_->setFocus();
  UpdateButtons();
}

std::optional<std::vector<caldav::CalendarCollection>> CSyncAccountDialog::FindCalendars(SyncAccount& account) {
  // Loops only after the user says yes to plain HTTP; the second pass has plainHttpConfirmed set,
  // so it asks no more.
  for (;;) {
    try {
      return Discover(account);
    } catch (const caldav::CaldavError& error) {
      // The client refuses plain HTTP before it sends anything; the user's
      // yes lets it through.
      if (error.Kind() == caldav::ErrorKind::InsecureRefused && !account.plainHttpConfirmed &&
          platform::ui::ShowMessageBox("The address " + account.url +
                                           " uses plain HTTP: your password and your calendar would cross the "
                                           "network unencrypted, readable on the way.\n\nConnect anyway?",
                                       kCaption, platform::ui::Icon::Warning,
                                       platform::ui::Buttons::YesNoDefaultNo) == platform::ui::IDYES) {
        account.plainHttpConfirmed = true;
        continue;
      }
      // A cancel, or a refused plain HTTP address, closes without an error box.
      if (error.Kind() != caldav::ErrorKind::Cancelled && error.Kind() != caldav::ErrorKind::InsecureRefused) {
        platform::ui::ShowMessageBox(caldav::KindText(error.Kind()), kCaption, platform::ui::Icon::Error);
      }
      return std::nullopt;
    }
  }
}

std::vector<caldav::CalendarCollection> CSyncAccountDialog::Discover(const SyncAccount& account) {
  // client_ stays set while the search runs so reject can stop it; the password comes straight
  // from the field.
  client_ = std::make_unique<caldav::Client>(ClientAccount(account, passwordField_->text().toStdString()));
  SetBusy(true);
  // Idle's destructor runs on return and on a throw alike, enabling the controls again and
  // dropping the client, so reject goes back to closing the dialog.
  struct Idle {
    CSyncAccountDialog& dialog;
    ~Idle() {
      dialog.SetBusy(false);
      dialog.client_.reset();
    }
  } idle{*this};
  platform::ui::WaitCursor wait;
  std::vector<caldav::CalendarCollection> calendars;
  for (caldav::CalendarCollection& calendar : client_->Discover().calendars) {
    // Only collections that hold events are offered.
    if (calendar.events) calendars.push_back(std::move(calendar));
  }
  return calendars;
}

// Only Cancel stays live while the server is asked.
void CSyncAccountDialog::SetBusy(bool busy) {
  status_->setText(busy ? QStringLiteral("Looking for calendars...") : QString());
  for (QWidget* control :
       std::initializer_list<QWidget*>{address_, user_, passwordField_, find_, calendars_, remove_, syncNow_, ok_}) {
    // Cancel is not in this list, so it stays enabled.
    control->setEnabled(!busy);
  }
  // Enabling everything would also enable OK and Sync Now; UpdateButtons then applies their own
  // rules again.
  if (!busy) UpdateButtons();
}

void CSyncAccountDialog::ShowCalendars() {
  calendars_->clear();
  for (const caldav::CalendarCollection& calendar : foundCalendars_) {
    // The display name where the server gave one, else the href.
    calendars_->addItem(Text(calendar.displayName.empty() ? calendar.href : calendar.displayName));
  }
  if (!foundCalendars_.empty()) {
    const auto chosen = std::find_if(foundCalendars_.begin(), foundCalendars_.end(), [&](const auto& calendar) {
      return saved_ && calendar.href == saved_->collection;
    });
    // Preselects the saved collection where it is listed, else the first row.
    calendars_->setCurrentRow(chosen == foundCalendars_.end() ? 0 : static_cast<int>(chosen - foundCalendars_.begin()));
  }
}

void CSyncAccountDialog::UpdateButtons() {
  // currentRow is -1 when no row is chosen.
  const bool chosen = calendars_->currentRow() >= 0;
  ok_->setEnabled(chosen);
  // Enter runs Find until a calendar is chosen, then OK.
  ok_->setDefault(chosen);
  find_->setDefault(!chosen);
  // Synchronizes the account as saved, not one half typed.
  syncNow_->setEnabled(chosen && saved_ && found_ == *saved_);
}

void CSyncAccountDialog::OnOk() {
  const int row = calendars_->currentRow();
  // Nothing to choose when no row is current.
  if (row < 0) return;
  account_ = found_;
  // List rows follow foundCalendars_ in order, as ShowCalendars adds them.
  const caldav::CalendarCollection& chosen = foundCalendars_[static_cast<std::size_t>(row)];
  account_.collection = chosen.href;
  account_.syncCollection = chosen.syncCollection;
  // The name kept is what the list shows: the display name or the href.
  account_.collectionName = calendars_->item(row)->text().toStdString();
  password_ = foundPassword_;
  accept();
}

void CSyncAccountDialog::reject() {
  // During a search this stops the client, and the dialog stays open.
  if (client_ != nullptr) {
    client_->Cancel();
    return;
  }
  QDialog::reject();
}
