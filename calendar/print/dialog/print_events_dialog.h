// The "Print events" dialog: one day or a range of days, chosen with three
// Feldora date pickers. On OK the appointment set holds the events of the
// range, in date and time order.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "calendar/controls/control_event_map.h"

class CCalendarSet;
class CFeldora;
class CResizeStandards;
class QLabel;
class QPushButton;
class QRadioButton;

class CPrintEventsDialog final : public QDialog {
 public:
  static constexpr int kNotOpened = -1;  // a control could not be created
  // Control ids of the template.
  static constexpr int kOneDayId = 1071;
  static constexpr int kRangeId = 1072;
  static constexpr int kDayId = 1145;
  static constexpr int kFromId = 1146;
  static constexpr int kToId = 1147;
  static constexpr int kToLabelId = 1046;

  // The set is lent for the dialog's lifetime.
  explicit CPrintEventsDialog(CCalendarSet& set, QWidget* parent = nullptr);
  ~CPrintEventsDialog() override;
  CPrintEventsDialog(const CPrintEventsDialog&) = delete;
  CPrintEventsDialog& operator=(const CPrintEventsDialog&) = delete;

  // The year of the date selected in the year view.
  void SetYear(int year) { year_ = year; }

  // Runs the dialog modally: IDOK when the set holds events of the chosen
  // range, IDCANCEL otherwise, kNotOpened when a picker could not be made.
  int DoModal();

  // Cancel, Escape and the close box end the dialog with IDCANCEL.
  void reject() override;

 private:
  bool CreateControls();
  void SetStartingDates();
  void LayOut();
  void ConnectCommands();
  void ApplyChoice();
  void OnFromDateChanged();
  void OnOk();

  CCalendarSet& set_;
  int year_ = 100;
  std::unique_ptr<CResizeStandards> standards_;
  CControlEventMap events_;

  QRadioButton* oneDay_ = nullptr;
  QRadioButton* range_ = nullptr;
  QLabel* toLabel_ = nullptr;
  std::unique_ptr<CFeldora> day_;
  std::unique_ptr<CFeldora> from_;
  std::unique_ptr<CFeldora> to_;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
