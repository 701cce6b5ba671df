// The Subscriptions dialog: the list of subscriptions with their address,
// last refresh and last error; a new one from an address and a name; a
// refresh on demand and the removal of the one chosen.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

class CSubscriptionRefresh;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class CSubscriptionsDialog final : public QDialog {
 public:
  static constexpr const char* kCaption = "Subscriptions";
  // Control ids.
  static constexpr int kListId = 1301;
  static constexpr int kAddressId = 1303;
  static constexpr int kNameId = 1305;
  static constexpr int kSubscribeId = 1306;
  static constexpr int kRefreshId = 1307;
  static constexpr int kRemoveId = 1308;
  static constexpr int kCloseId = 1309;

  // changed runs after the events in the calendar changed.
  CSubscriptionsDialog(CSubscriptionRefresh& refresh, std::function<void()> changed, QWidget* parent = nullptr);
  CSubscriptionsDialog(const CSubscriptionsDialog&) = delete;
  CSubscriptionsDialog& operator=(const CSubscriptionsDialog&) = delete;

  int DoModal() { return exec(); }

 private:
  void CreateList();
  void CreateFields();
  void CreateButtons();
  // Runs a command; a registry that cannot be read or written is reported.
  void Guarded(const std::function<void()>& command);
  void FillList(const std::string& current = {});
  std::string ChosenName() const;

  void OnSubscribe();
  void OnRefresh();
  void OnRemove();

  CSubscriptionRefresh& refresh_;
  std::function<void()> changed_;
  QTreeWidget* list_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* subscribe_ = nullptr;
  QPushButton* refreshNow_ = nullptr;
  QPushButton* remove_ = nullptr;
  QPushButton* close_ = nullptr;
};
