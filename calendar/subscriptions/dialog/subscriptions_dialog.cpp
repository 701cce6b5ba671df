/*
 * Builds the Subscriptions dialog and turns its three command buttons into calls on the shared
 * CSubscriptionRefresh and the registry-backed subscription list. Each command runs inside
 * Guarded, so a registry failure becomes a message box instead of an exception leaving the slot.
 * After a command that may have changed what is stored, FillList rereads every subscription from
 * the registry and rebuilds the list, keeping the chosen row by its name. The changed callback
 * runs only after a refresh stored events or a removal succeeded, so the caller can redraw.
 */
#include "calendar/subscriptions/dialog/subscriptions_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "calendar/subscriptions/subscription_refresh.h"
#include "platform/registry/registry.h"
#include "platform/ui/dialog_control.h"
#include "platform/ui/message_box.h"
#include "platform/ui/wait_cursor.h"

using platform::ui::Buttons;
using platform::ui::Icon;

namespace {

using platform::ui::MakeControl;

// The order matches the header labels in CreateList; kColumns is the count, and kLastError is also
// the bound that leaves the last column unresized in FillList.
enum Column { kName, kAddress, kLastRefresh, kLastError, kColumns };

QString Qs(const std::string& text) { return QString::fromStdString(text); }

// Every box carries the dialog's caption; callers compare the returned button id with IDYES or
// IDOK.
int Tell(const std::string& text, Icon icon, Buttons buttons = Buttons::Ok) {
  return platform::ui::ShowMessageBox(text, CSubscriptionsDialog::kCaption, icon, buttons);
}

}  // namespace

CSubscriptionsDialog::CSubscriptionsDialog(CSubscriptionRefresh& refresh, std::function<void()> changed,
                                           QWidget* parent)
    : QDialog(parent), refresh_(refresh), changed_(std::move(changed)) {
  setWindowTitle(kCaption);
  // CreateList must run first, since it installs the vertical layout that CreateFields and
  // CreateButtons cast layout() to and append to; FillList must come after CreateButtons because
  // it enables or disables those buttons.
  CreateList();
  CreateFields();
  CreateButtons();
  FillList();
  resize(720, 380);
  address_->setFocus();
}

void CSubscriptionsDialog::CreateList() {
  list_ = MakeControl<QTreeWidget>(this, kListId);
  list_->setColumnCount(kColumns);
  list_->setAccessibleName(QStringLiteral("Subscriptions"));
  list_->setHeaderLabels({"Name", "Address", "Last refresh", "Last error"});
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->header()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
}

void CSubscriptionsDialog::CreateFields() {
  address_ = MakeControl<QLineEdit>(this, kAddressId);
  address_->setPlaceholderText("https://... or webcal://...");
  name_ = MakeControl<QLineEdit>(this, kNameId);
  // The field caps typing at the same limit that NameProblem checks.
  name_->setMaxLength(static_cast<int>(kMaxSubscriptionName));
  auto* form = new QFormLayout;
  form->addRow("&Address:", address_);
  form->addRow("&Name:", name_);
  static_cast<QVBoxLayout*>(layout())->addLayout(form);
}

void CSubscriptionsDialog::CreateButtons() {
  subscribe_ = MakeControl<QPushButton>(this, kSubscribeId, "&Subscribe");
  refreshNow_ = MakeControl<QPushButton>(this, kRefreshId, "&Refresh now");
  remove_ = MakeControl<QPushButton>(this, kRemoveId, "Re&move");
  close_ = MakeControl<QPushButton>(this, kCloseId, "Close");
  // As the default button, Subscribe is what Enter in either field triggers.
  subscribe_->setDefault(true);
  auto* row = new QHBoxLayout;
  row->addWidget(subscribe_);
  row->addStretch();
  row->addWidget(refreshNow_);
  row->addWidget(remove_);
  row->addWidget(close_);
  static_cast<QVBoxLayout*>(layout())->addLayout(row);
  // The three commands that touch the registry go through Guarded; Close only rejects the dialog.
  connect(subscribe_, &QPushButton::clicked, this, [this] { Guarded([this] { OnSubscribe(); }); });
  connect(refreshNow_, &QPushButton::clicked, this, [this] { Guarded([this] { OnRefresh(); }); });
  connect(remove_, &QPushButton::clicked, this, [this] { Guarded([this] { OnRemove(); }); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// Only RegistryError is caught here; any other exception leaves the slot as it is.
void CSubscriptionsDialog::Guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const platform::registry::RegistryError& error) {
    Tell(std::string("The list of subscriptions could not be read or saved: ") + error.what(), Icon::Error);
  }
}

void CSubscriptionsDialog::FillList(const std::string& current) {
  list_->clear();
  std::vector<Subscription> subscriptions;
  // The list was cleared first, so a failed read leaves it empty, with both row buttons disabled
  // below.
  try {
    subscriptions = ReadSubscriptions();
  } catch (const platform::registry::RegistryError& error) {
    Tell(std::string("The list of subscriptions could not be read: ") + error.what(), Icon::Error);
  }
  for (const Subscription& s : subscriptions) {
    // A subscription never refreshed shows "never"; otherwise the stored UTC stamp, such as
    // "2026-03-02 08:00:00", is shown in local time without seconds.
    auto* item = new QTreeWidgetItem(list_, {Qs(s.name), Qs(s.address),
                                             s.lastRefresh.empty() ? QString("never") : Qs(LocalRefreshTime(s.lastRefresh)),
                                             Qs(s.lastError)});
    if (s.name == current) list_->setCurrentItem(item);
  }
  // When no row matched current, as after a removal, the first row is chosen, so while the list
  // has rows Refresh now and Remove have a target.
  if (list_->currentItem() == nullptr && list_->topLevelItemCount() > 0) {
    list_->setCurrentItem(list_->topLevelItem(0));
  }
  // Columns before Last error fit their contents; Last error stretches over the remaining width.
  for (int c = 0; c < kLastError; ++c) list_->resizeColumnToContents(c);
  // Both row commands need a chosen row, so they are off while the list is empty.
  refreshNow_->setEnabled(list_->topLevelItemCount() > 0);
  remove_->setEnabled(list_->topLevelItemCount() > 0);
}

// Empty when no row is chosen, which OnRefresh and OnRemove treat as nothing to do.
std::string CSubscriptionsDialog::ChosenName() const {
  const QTreeWidgetItem* item = list_->currentItem();
  return item != nullptr ? item->text(kName).toStdString() : std::string();
}

// The first fetch decides: a subscription whose address gives no calendar
// is not kept.
void CSubscriptionsDialog::OnSubscribe() {
  std::string problem;
  Subscription s;
  // FetchAddress turns webcal into https and rejects other schemes, a missing host or a user name;
  // on rejection the result is empty and problem holds the sentence shown.
  s.address = FetchAddress(address_->text().toStdString(), problem);
  if (s.address.empty()) {
    Tell(problem, Icon::Warning);
    address_->setFocus();
    return;
  }
  // The name is trimmed before it is checked, so " Team " is saved as "Team".
  s.name = name_->text().trimmed().toStdString();
  // NameProblem also refuses a name already in the registry, so a new subscription never replaces
  // an existing one.
  if (const std::string why = NameProblem(s.name); !why.empty()) {
    Tell(why, Icon::Warning);
    name_->setFocus();
    return;
  }
  CSubscriptionRefresh::Result result;
  {
    // The wait cursor lasts only for the fetch and store; its scope closes before any message box.
    const platform::ui::WaitCursor wait;
    result = refresh_.Refresh(s);
  }
  // Refresh has already saved the refused subscription with its error; only Yes fetches again with
  // the confirmation set, while No leaves the outcome PlainHttpRefused, which the branch below
  // deletes without another box.
  if (result.outcome == CSubscriptionRefresh::Outcome::PlainHttpRefused &&
      Tell("The address uses plain HTTP: on the way, others can read the calendar and change it.\n"
           "Subscribe to it all the same?",
           Icon::Warning, Buttons::YesNoDefaultNo) == platform::ui::IDYES) {
    s.plainHttpConfirmed = true;
    const platform::ui::WaitCursor wait;
    result = refresh_.Refresh(s);
  }
  // Anything but Stored removes the registry entry Refresh saved, so a subscription whose first
  // fetch fails is not kept; for Busy, Refresh saved nothing.
  if (result.outcome != CSubscriptionRefresh::Outcome::Stored) {
    DeleteSubscription(s.name);
    if (result.outcome == CSubscriptionRefresh::Outcome::Busy) {
      Tell("The calendar is busy. Please try again in a moment.", Icon::Information);
    } else if (result.outcome == CSubscriptionRefresh::Outcome::Failed) {
      // s.lastError was filled in by Refresh through its reference parameter.
      Tell("Could not subscribe to " + s.address + ":\n" + s.lastError, Icon::Error);
    }
    address_->setFocus();
    return;
  }
  // The fields are cleared only on success, so after a failure the user can correct what was
  // typed.
  address_->clear();
  name_->clear();
  address_->setFocus();
  FillList(s.name);
  if (changed_) changed_();
}

void CSubscriptionsDialog::OnRefresh() {
  // The subscription is reread from the registry, so the refresh uses the saved address and
  // plain-HTTP confirmation.
  std::optional<Subscription> s = FindSubscription(ChosenName());
  if (!s) return;
  CSubscriptionRefresh::Result result;
  {
    const platform::ui::WaitCursor wait;
    result = refresh_.Refresh(*s);
  }
  // A failed fetch or store shows no box; its error appears in the Last error column once the list
  // is rebuilt.
  if (result.outcome == CSubscriptionRefresh::Outcome::Busy) {
    Tell("The calendar is busy. Please try again in a moment.", Icon::Information);
  }
  // The list is rebuilt even after a failure, to show the new last error, and the same row stays
  // chosen.
  FillList(s->name);
  if (result.outcome == CSubscriptionRefresh::Outcome::Stored && changed_) changed_();
}

void CSubscriptionsDialog::OnRemove() {
  const std::string name = ChosenName();
  if (name.empty()) return;
  // Cancel or closing the box keeps the subscription and its events.
  if (Tell("Remove the subscription \"" + name + "\" and its events from the calendar?", Icon::Question,
           Buttons::OkCancel) != platform::ui::IDOK) {
    return;
  }
  // When Remove refuses, because a transaction was open or the events could not be deleted, the
  // list and the registry stay as they were.
  if (!refresh_.Remove(name)) return;
  FillList();
  if (changed_) changed_();
}
