// The report shown after an iCalendar import: how many events came in, how
// many the calendar already held, how many changed on the way or were left
// out, and a line for each of the latter, which can be saved as text.
#pragma once

#include <QDialog>
#include <string>

#include "calendar/ical/ical_report.h"
#include "common/resize_standards.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CIcalReportDialog final : public QDialog {
 public:
  // Control ids; Close is 2, as Cancel is everywhere.
  static constexpr int kDialogId = 171;
  static constexpr int kImportedId = 1211;
  static constexpr int kDuplicatesId = 1212;
  static constexpr int kChangedId = 1213;
  static constexpr int kLeftOutId = 1214;
  static constexpr int kListId = 1215;
  static constexpr int kSaveAsId = 1216;
  static constexpr int kDetailId = 1217;

  // proposedPath is what Save As... offers first.
  CIcalReportDialog(const CIcalReport& report, std::string proposedPath, QWidget* parent);
  CIcalReportDialog(const CIcalReportDialog&) = delete;
  CIcalReportDialog& operator=(const CIcalReportDialog&) = delete;

  int DoModal() { return exec(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateCounts();
  void CreateList();
  void CreateButtons();
  void LayOut();
  void ShowDetail(const QTreeWidgetItem* item);
  void OnSaveAs();

  const CIcalReport& report_;
  std::string proposedPath_;
  CResizeStandards standards_;
  QLabel* counts_[4] = {};
  QTreeWidget* list_ = nullptr;
  QLabel* detail_ = nullptr;
  QPushButton* saveAs_ = nullptr;
  QPushButton* close_ = nullptr;
};
