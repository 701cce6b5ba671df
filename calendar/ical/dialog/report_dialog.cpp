// The report dialog, laid out in pixels at run time like the other dialogs;
// the list takes whatever room the dialog is given.
#include "calendar/ical/dialog/report_dialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QStyle>
#include <QTreeWidget>
#include <iterator>

#include "platform/ui/file_dialog.h"
#include "platform/ui/message_box.h"

namespace {

constexpr int kSmallIcon = 16;
constexpr const char* kCaption = "TavloCalendar";

// Whole or not at all, so that a full disk never leaves half a report over
// an earlier one. The report names the user's events, so a new file is the
// user's alone, as the calendar's other files are; a replaced one keeps
// its mode.
bool WriteText(const std::string& text, const std::string& path, QString& error) {
  const QString name = QString::fromStdString(path);
  const bool replacing = QFileInfo::exists(name);
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly) ||
      (!replacing && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace

CReportDialog::CReportDialog(ReportView report, std::string proposedPath, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), proposedPath_(std::move(proposedPath)) {
  setObjectName(QString::number(kDialogId));
  setWindowTitle(QString::fromStdString(report_.title));
  const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView);
  setWindowIcon(QIcon(icon.pixmap(kSmallIcon, kSmallIcon)));
  CreateCounts();
  CreateList();
  CreateButtons();
  setMinimumSize(standards_.S(420), standards_.S(220));
  resize(standards_.S(680), standards_.S(400));
  if (const QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
  LayOut();
}

void CReportDialog::CreateCounts() {
  for (std::size_t i = 0; i < std::size(counts_); ++i) {
    counts_[i] = new QLabel(QString::fromStdString(report_.counts[i]), this);
    counts_[i]->setObjectName(QString::number(kCountIds[i]));
    counts_[i]->setFont(standards_.StandardFont().Qt());
  }
}

void CReportDialog::CreateList() {
  list_ = new QTreeWidget(this);
  list_->setObjectName(QString::number(kListId));
  list_->setFont(standards_.StandardFont().Qt());
  list_->setHeaderLabels({"Outcome", "Summary", "Date", "Reason"});
  list_->setRootIsDecorated(false);
  // One line a row keeps a report of thousands of lines quick; the line
  // below the list gives the current one in full.
  list_->setUniformRowHeights(true);
  list_->setAlternatingRowColors(true);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setColumnWidth(0, standards_.S(72));
  list_->setColumnWidth(1, standards_.S(170));
  list_->setColumnWidth(2, standards_.S(76));
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(report_.lines.size()));
  for (const ReportView::Line& line : report_.lines) {
    items.append(new QTreeWidgetItem({QString::fromStdString(line.outcome), QString::fromStdString(line.summary),
                                      QString::fromStdString(line.date), QString::fromStdString(line.reason)}));
  }
  list_->addTopLevelItems(items);
  // File order first; a click on a heading sorts by that column.
  list_->header()->setSortIndicator(-1, Qt::AscendingOrder);
  list_->setSortingEnabled(true);
  detail_ = new QLabel(this);
  detail_->setObjectName(QString::number(kDetailId));
  detail_->setFont(standards_.StandardFont().Qt());
  // A summary from a file is text, never markup.
  detail_->setTextFormat(Qt::PlainText);
  detail_->setWordWrap(true);
  detail_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  detail_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) { ShowDetail(current); });
  if (!items.isEmpty()) list_->setCurrentItem(items.front());
}

void CReportDialog::ShowDetail(const QTreeWidgetItem* item) {
  if (item == nullptr) {
    detail_->clear();
    return;
  }
  detail_->setText(QStringLiteral("%1, %2: %3").arg(item->text(1), item->text(2), item->text(3)));
}

void CReportDialog::CreateButtons() {
  const QFont& font = standards_.StandardFont().Qt();
  saveAs_ = new QPushButton(QStringLiteral("Save As..."), this);
  saveAs_->setObjectName(QString::number(kSaveAsId));
  saveAs_->setFont(font);
  saveAs_->setAutoDefault(false);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setObjectName(QString::number(platform::ui::IDCANCEL));
  close_->setFont(font);
  close_->setDefault(true);
  connect(saveAs_, &QPushButton::clicked, this, [this] { OnSaveAs(); });
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

// The counts share the top row, the buttons the bottom row; the list
// fills the rest.
void CReportDialog::LayOut() {
  const int cw = width();
  const int ch = height();
  const int m = standards_.m();
  const int l = standards_.L();
  const int t = standards_.T();
  const int w = standards_.W();
  const int column = (cw - 2 * m) / static_cast<int>(std::size(counts_));
  for (std::size_t i = 0; i < std::size(counts_); ++i) {
    counts_[i]->setGeometry(m + static_cast<int>(i) * column, m, column, l);
  }
  const int listTop = m + l + m / 2;
  const int buttonTop = ch - m - t;
  const int detailTop = buttonTop - m / 2 - 2 * l;
  list_->setGeometry(m, listTop, cw - 2 * m, detailTop - m / 2 - listTop);
  detail_->setGeometry(m, detailTop, cw - 2 * m, 2 * l);
  saveAs_->setGeometry(m, buttonTop, w, t);
  close_->setGeometry(cw - m - w, buttonTop, w, t);
}

void CReportDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayOut();
}

void CReportDialog::OnSaveAs() {
  platform::ui::FileDialogRequest request;
  request.mode = platform::ui::FileDialogRequest::Mode::Save;
  request.filter = "Text files (*.txt)";
  request.defaultExtension = "txt";
  request.initialPath = proposedPath_;
  const std::optional<std::string> chosen = platform::ui::CurrentFileDialogs().Choose(request, this);
  if (!chosen) return;
  QString error;
  if (!WriteText(report_.text, *chosen, error)) {
    platform::ui::ShowMessageBox("The report could not be saved as " + *chosen + ".\n" + error.toStdString(),
                                 kCaption, platform::ui::Icon::Error);
    return;
  }
  proposedPath_ = *chosen;
}
