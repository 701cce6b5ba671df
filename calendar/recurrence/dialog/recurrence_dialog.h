// The modal dialog in which the user builds an event's recurrence rule.
#pragma once

#include <QDialog>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "calendar/controls/control_event_map.h"
#include "calendar/recurrence/rule_builder.h"
#include "calendar/recurrence/rule_forms.h"
#include "calendar/store/qm_date.h"

class CFeldora;
class CResizeStandards;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CRecurrenceDialog final : public QDialog {
  Q_OBJECT

 public:
  // Results: OK (1) for a changed rule, Cancel (2), and these two.
  static constexpr int kUnchanged = 1031;
  static constexpr int kNotOpened = -1;  // a control could not be created

  CRecurrenceDialog(std::string rule, const CQmDate& eventDate, QWidget* parent = nullptr);
  ~CRecurrenceDialog() override;
  CRecurrenceDialog(const CRecurrenceDialog&) = delete;
  CRecurrenceDialog& operator=(const CRecurrenceDialog&) = delete;

  // Runs the dialog modally and gives its result; kNotOpened without
  // showing anything when a control could not be created.
  int DoModal();
  // The given rule, replaced by the confirmed one on OK.
  const std::string& Rule() const { return rule_; }

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Panel { Year, Month, Week, Day, Randomly };
  class RowCursor;
  static constexpr int kRowLeft = 10;

  void SizeWindow();
  void CreateRecurrenceControls();
  void CreateYearControls();
  void CreateRangeControls();
  void CreateWeekControls();
  void CreateListControls();
  void CreateButtons();
  void FillLists();
  void ConnectCommands();

  void ApplyRecurs();
  void ShowPanel(Panel panel);
  void HidePanels();
  void ShowPanelControls(Panel panel);
  // Each returns the right edge of what it placed.
  int LayOut(Panel panel);
  int LayOutFirstRow(Panel panel);
  int LayOutDates(int labelWidth);
  int LayOutDateSlots();
  RowCursor Row(int k, int left = kRowLeft) const;
  void FillYear();
  void FillMonth();
  void FillWeek();
  void FillDay();
  void FillList();
  void ShowDateSlots(int count);
  void ApplyOnChoice(bool fixed);
  void SetDates(const CQmDate& from, const CQmDate& to);

  void OnKindChosen();
  void OnCountChosen();
  void OnFromDateChanged();
  bool OnOk();

  std::optional<std::string> BuildNewRule();
  RuleBuild BuildFromPanel();
  void ShowRefusal(const RuleRefusal& refusal);
  PanelMonthDay ChosenMonthDay() const;
  int Interval() const;
  int DateCount() const;

  std::string rule_;
  std::optional<RuleForm> givenForm_;
  CQmDate event_;
  bool opened_ = false;
  std::unique_ptr<CResizeStandards> standards_;
  CControlEventMap events_;

  QCheckBox* recurs_ = nullptr;
  QLabel* every_ = nullptr;
  QLineEdit* interval_ = nullptr;
  QComboBox* kind_ = nullptr;
  QRadioButton* on_ = nullptr;
  QComboBox* onMonth_ = nullptr;
  QLineEdit* day_ = nullptr;
  QLabel* dayLabel_ = nullptr;
  QRadioButton* onThe_ = nullptr;
  QComboBox* ordinal_ = nullptr;
  QComboBox* dayKind_ = nullptr;
  QLabel* of_ = nullptr;
  QComboBox* ofMonth_ = nullptr;
  QLabel* fromYearLabel_ = nullptr;
  QLineEdit* fromYear_ = nullptr;
  QLabel* toYearLabel_ = nullptr;
  QLineEdit* toYear_ = nullptr;
  QLabel* fromDateLabel_ = nullptr;
  QLabel* toDateLabel_ = nullptr;
  std::unique_ptr<CFeldora> fromDate_;
  std::unique_ptr<CFeldora> toDate_;
  std::array<QCheckBox*, 7> weekdays_{};
  QLabel* listOn_ = nullptr;
  QComboBox* count_ = nullptr;
  std::array<std::unique_ptr<CFeldora>, 20> slots_;
  QLabel* hint_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
