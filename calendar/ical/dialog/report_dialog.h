// The report shown after an iCalendar import or a sync: four counts, a line
// for each event that did not simply go across, and the whole as text that
// can be saved.
#pragma once

#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "common/resize_standards.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// What a report shows, in the words of the work it reports on.
struct ReportView {
  struct Line {
    std::string outcome;
    std::string summary;
    std::string date;
    std::string reason;
  };
  std::string title;
  std::array<std::string, 4> counts;  // each a label such as "Imported: 7"
  std::vector<Line> lines;            // in the order of the work
  std::string text;                   // what Save As... writes
};

class CReportDialog final : public QDialog {
 public:
  // Control ids; Close is 2, as Cancel is everywhere.
  static constexpr int kDialogId = 171;
  static constexpr int kCountIds[4] = {1211, 1212, 1213, 1214};
  static constexpr int kListId = 1215;
  static constexpr int kSaveAsId = 1216;
  static constexpr int kDetailId = 1217;

  // proposedPath is what Save As... offers first.
  CReportDialog(ReportView report, std::string proposedPath, QWidget* parent);
  CReportDialog(const CReportDialog&) = delete;
  CReportDialog& operator=(const CReportDialog&) = delete;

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

  const ReportView report_;
  std::string proposedPath_;
  CResizeStandards standards_;
  QLabel* counts_[4] = {};
  QTreeWidget* list_ = nullptr;
  QLabel* detail_ = nullptr;
  QPushButton* saveAs_ = nullptr;
  QPushButton* close_ = nullptr;
};
