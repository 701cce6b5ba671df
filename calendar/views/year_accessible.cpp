// The year view's accessible parts. The heading, the entry, the table and
// its cells are no widgets, so they are interfaces of their own, registered
// with the accessibility layer for ids and deleted by their owner: the
// area's interface owns heading, entry and table, the table its cells.
#include "calendar/views/year_accessible.h"

#include <QWidget>
#include <string_view>

#include "calendar/views/calendar_names.h"
#include "calendar/views/date_header.h"
#include "calendar/views/toolbar_layout.h"
#include "calendar/views/year_edit.h"
#include "platform/text/text.h"
#include "platform/ui/accessible.h"

namespace {

// A part drawn in the area, which reads the view through the area.
class CPart : public platform::ui::DrawnPartAccessible {
 public:
  // Every part reads the view, the entry and the screen mapping through area_. The area deletes
  // the heading, the entry and the table in its destructor, and the table deletes its cells, so
  // this reference stays valid for each part's life.
  explicit CPart(const CYearAccessible& area) : DrawnPartAccessible(area), area_(area) {}

 protected:
  const CYearAccessible& area_;
};

class CHeading final : public CPart {
 public:
  using CPart::CPart;
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QString text(QAccessible::Text t) const override {
    // Only the Name text is given; every other kind comes back empty. The strip's date text is
    // read at each call, so the heading always matches what is drawn.
    return t == QAccessible::Name ? QString::fromStdString(area_.View().Strip().DateText()) : QString();
  }
  // The strip's rectangle is narrowed to where the date text is drawn, then mapped from area
  // coordinates to the screen.
  QRect rect() const override { return area_.ScreenRect(views::DateTextRect(area_.View().Strip().GetRect())); }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    return state;
  }
};

// While the entry is being edited, a screen reader hears the digits as typed; otherwise it hears
// the last committed year.
std::string EntryText(const CYearEdit& entry) {
  return entry.IsActive() ? entry.Buffer().EditText() : entry.Buffer().CommittedText();
}

class CEntry final : public CPart {
 public:
  using CPart::CPart;
  QAccessible::Role role() const override { return QAccessible::EditableText; }
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return QStringLiteral("Year");
      case QAccessible::Value:
        return QString::fromStdString(EntryText(area_.YearEntry()));
      case QAccessible::Description:
        return QStringLiteral("Tab to type a year, Enter to show it");
      default:
        return {};
    }
  }
  QRect rect() const override { return area_.ScreenRect(area_.YearEntry().GetRect()); }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.editable = true;
    // Focused only while the entry is active, which matches the area's focusChild returning the
    // entry first in that case.
    state.focused = area_.YearEntry().IsActive();
    return state;
  }
};

class CDayTable;

class CDayCell final : public CPart, public QAccessibleTableCellInterface {
 public:
  // month and day are 1-based and fixed for the cell's life. The cell reads whatever year the view
  // holds, so a year change keeps the same interface objects.
  CDayCell(const CYearAccessible& area, const CDayTable& table, int month, int day)
      : CPart(area), table_(table), month_(month), day_(day) {}

  // Null when the month has no such day.
  const CDay* Day() const { return area_.View().Month(month_).DayCell(day_); }
  // Compares month and day only; the cell has no year of its own.
  bool IsSelected() const {
    const SelectedDate& selected = area_.View().GetSelectedDate();
    return selected.month == month_ && selected.day == day_;
  }

  QAccessibleInterface* parent() const override;
  QAccessible::Role role() const override { return QAccessible::Cell; }
  QString text(QAccessible::Text t) const override {
    const CDay* day = Day();
    // A month without this day, such as 30 February, yields no text of any kind.
    if (day == nullptr) return {};
    if (t == QAccessible::Name) {
      return QString::fromStdString(CYearAccessible::DayName(area_.View().GetYear(), month_, day_, day->Events()));
    }
    if (t == QAccessible::Description && day->IsToday()) return QStringLiteral("Today");
    return {};
  }
  QRect rect() const override {
    const CDay* day = Day();
    return day != nullptr ? area_.ScreenRect(day->GetRect()) : QRect();
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    // Cells for days a month lacks stay in the 12 by 31 grid, but they are marked invisible and
    // get no other state.
    if (Day() == nullptr) {
      state.invisible = true;
      return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.readOnly = true;
    state.selected = IsSelected();
    // At most one cell is focused: the selected one, and only while the year entry is not taking
    // the keys.
    state.focused = state.selected && !area_.YearEntry().IsActive();
    return state;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override { return Day() != nullptr && IsSelected(); }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // Column and row are the 1-based day and month less one. For example, 14 March is row 2, column
  // 13, which the table stores under index 2*31+13 = 75.
  int columnIndex() const override { return day_ - 1; }
  int rowIndex() const override { return month_ - 1; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

 private:
  const CDayTable& table_;
  const int month_;
  const int day_;
};

class CDayTable final : public CPart, public QAccessibleTableInterface {
 public:
  using CPart::CPart;
  // Deletes every cell created so far through the accessibility layer. Cells that were never asked
  // for were never created, so they have nothing to delete.
  ~CDayTable() override {
    for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  }
  CDayTable(const CDayTable&) = delete;
  CDayTable& operator=(const CDayTable&) = delete;

  QAccessible::Role role() const override { return QAccessible::Table; }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return QStringLiteral("Days of %1").arg(area_.View().GetYear());
    if (t == QAccessible::Description) return QStringLiteral("A row for each month; arrow keys move the day");
    return {};
  }
  QRect rect() const override { return area_.ScreenRect(area_.View().GetArea()); }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.focusable = true;
    state.readOnly = true;
    return state;
  }
  // Always 12*31 = 372, including days that no month has.
  int childCount() const override { return CYearAccessible::kRows * CYearAccessible::kColumns; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    // Turns the index into row and column, the inverse of cellAt's index: 75 gives row 75/31 = 2
    // and column 75%31 = 13, that is 14 March.
    return cellAt(index / CYearAccessible::kColumns, index % CYearAccessible::kColumns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // Searches only the cells created so far, one by one; an interface that is not among them
    // gives -1.
    for (const auto& [index, id] : cells_) {
      if (QAccessible::accessibleInterface(id) == child) return index;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // This scan creates all 372 cells. Invisible cells have an empty rectangle, so they never
    // contain the point.
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= CYearAccessible::kColumns; ++day) {
        QAccessibleInterface* cell = cellAt(month - 1, day - 1);
        if (cell->rect().contains(x, y)) return cell;
      }
    }
    return nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    // While the entry is active, no cell has focus, which agrees with each cell's own focused
    // state.
    if (area_.YearEntry().IsActive()) return nullptr;
    const SelectedDate& selected = area_.View().GetSelectedDate();
    // A month below 1 is SelectedDate's default of -1, meaning no date is selected.
    return selected.month < 1 ? nullptr : cellAt(selected.month - 1, selected.day - 1);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString columnDescription(int column) const override { return QString::number(column + 1); }
  QString rowDescription(int row) const override {
    const std::string_view name = views::MonthName(row + 1);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  }
  int columnCount() const override { return CYearAccessible::kColumns; }
  int rowCount() const override { return CYearAccessible::kRows; }
  // Cells are made on first request and registered once; later requests look up the stored id.
  // Each row and column therefore keeps one interface for the table's life. cells_ is mutable
  // because this override is const.
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
    const int index = row * CYearAccessible::kColumns + column;
    if (const auto it = cells_.find(index); it != cells_.end()) return QAccessible::accessibleInterface(it->second);
    auto* cell = new CDayCell(area_, *this, row + 1, column + 1);
    cells_[index] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }
  int selectedCellCount() const override { return SelectedCell() != nullptr ? 1 : 0; }
  QList<QAccessibleInterface*> selectedCells() const override {
    QAccessibleInterface* cell = SelectedCell();
    return cell != nullptr ? QList<QAccessibleInterface*>{cell} : QList<QAccessibleInterface*>{};
  }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  // The view selects by its own keys and clicks only.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // The cells read the view directly at each call, so there is nothing cached to refresh on a
  // model change.
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  QAccessibleInterface* SelectedCell() const {
    const SelectedDate& selected = area_.View().GetSelectedDate();
    return selected.month < 1 ? nullptr : cellAt(selected.month - 1, selected.day - 1);
  }

  mutable std::map<int, QAccessible::Id> cells_;
};

// The cell's parent is its table, not the area. The const_cast is needed because the cell holds a
// const reference, while the interface returns a non-const pointer.
QAccessibleInterface* CDayCell::parent() const { return const_cast<CDayTable*>(&table_); }

QAccessibleInterface* CDayCell::table() const { return const_cast<CDayTable*>(&table_); }

}  // namespace

CYearAccessible::CYearAccessible(QWidget* area, const CYear& view, const CYearEdit& entry)
    : QAccessibleWidget(area, QAccessible::Client), view_(view), entry_(entry) {
  // shown_ starts as the current state, so the first Update reports only changes made after
  // construction.
  heading_ = QAccessible::registerAccessibleInterface(new CHeading(*this));
  entryId_ = QAccessible::registerAccessibleInterface(new CEntry(*this));
  table_ = QAccessible::registerAccessibleInterface(new CDayTable(*this));
  shown_ = Current();
}

CYearAccessible::~CYearAccessible() {
  // The table goes first; its destructor in turn deletes every cell it registered.
  for (const QAccessible::Id id : {table_, entryId_, heading_}) QAccessible::deleteAccessibleInterface(id);
}

// With 0 events, the heading alone is returned. One event takes the singular form; more add the
// count, for example ", 3 events" for 3.
std::string CYearAccessible::DayName(int year, int month, int day, int events) {
  std::string name = CDateHeader().LongHeading(month, day, year);
  if (events == 1) return name + ", 1 event";
  if (events > 1) name += platform::text::Format(", %d events", events);
  return name;
}

QAccessible::Role CYearAccessible::role() const { return QAccessible::Client; }

QString CYearAccessible::text(QAccessible::Text t) const {
  // The name carries the view's year; every other text comes from the widget base.
  if (t == QAccessible::Name) return QStringLiteral("Year %1").arg(view_.GetYear());
  return QAccessibleWidget::text(t);
}

// The buttons (widgets) first, then the drawn parts.
int CYearAccessible::childCount() const { return QAccessibleWidget::childCount() + 3; }

QAccessibleInterface* CYearAccessible::child(int index) const {
  // Widget children keep their base indices from 0 to widgets-1. The three drawn parts follow at
  // widgets, widgets+1 and widgets+2, the same numbers indexOfChild returns.
  const int widgets = QAccessibleWidget::childCount();
  if (index < widgets) return QAccessibleWidget::child(index);
  switch (index - widgets) {
    case 0:
      return Heading();
    case 1:
      return Entry();
    case 2:
      return Table();
    default:
      return nullptr;
  }
}

int CYearAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const int widgets = QAccessibleWidget::childCount();
  if (child == Heading()) return widgets;
  if (child == Entry()) return widgets + 1;
  if (child == Table()) return widgets + 2;
  return QAccessibleWidget::indexOfChild(child);
}

// The keys act on the selected day or on the active entry, whichever
// widget holds the keyboard.
QAccessibleInterface* CYearAccessible::focusChild() const {
  if (entry_.IsActive()) return Entry();
  if (QAccessibleInterface* cell = Table()->focusChild()) return cell;
  return QAccessibleWidget::focusChild();
}

QAccessibleInterface* CYearAccessible::childAt(int x, int y) const {
  // The entry is tried before the heading, so where their rectangles overlap, the entry wins. Then
  // come the day cells, and last the widget children.
  for (QAccessibleInterface* part : {Entry(), Heading()}) {
    if (part->rect().contains(x, y)) return part;
  }
  if (QAccessibleInterface* cell = Table()->childAt(x, y)) return cell;
  return QAccessibleWidget::childAt(x, y);
}

QAccessibleInterface* CYearAccessible::Table() const { return QAccessible::accessibleInterface(table_); }

QAccessibleInterface* CYearAccessible::Entry() const { return QAccessible::accessibleInterface(entryId_); }

QAccessibleInterface* CYearAccessible::Heading() const { return QAccessible::accessibleInterface(heading_); }

QAccessibleInterface* CYearAccessible::Cell(int month, int day) const {
  // Month and day become the 0-based row and column; cellAt gives null when either is out of
  // range.
  return Table()->tableInterface()->cellAt(month - 1, day - 1);
}

QRect CYearAccessible::ScreenRect(const platform::ui::Rect& rect) const {
  const QWidget* area = widget();
  // Only the top-left corner is mapped to the screen; the width and height stay as they are.
  return {area->mapToGlobal(QPoint(rect.left, rect.top)), QSize(rect.Width(), rect.Height())};
}

CYearAccessible::Shown CYearAccessible::Current() const {
  return {view_.GetYear(), view_.GetSelectedDate(), entry_.IsActive(), EntryText(entry_)};
}

void CYearAccessible::Update() {
  const Shown now = Current();
  const Shown before = shown_;
  // The new state is stored before any event is sent, so each change is reported by one call only.
  shown_ = now;
  if (now.year != before.year) {
    // A new year changes every cell's name, so the whole 12 by 31 range is reported as changed
    // data. The area's own name, which contains the year, is reported as changed too.
    QAccessibleTableModelChangeEvent change(Table(), QAccessibleTableModelChangeEvent::DataChanged);
    change.setFirstRow(0);
    change.setLastRow(kRows - 1);
    change.setFirstColumn(0);
    change.setLastColumn(kColumns - 1);
    platform::ui::SendAccessibleEvent(change);
    platform::ui::Notify(this, QAccessible::NameChanged);
  }
  if (now.entryText != before.entryText) {
    QAccessibleValueChangeEvent value(Entry(), QString::fromStdString(now.entryText));
    platform::ui::SendAccessibleEvent(value);
  }
  // A year change counts as a move even when month and day stay the same, because the selected
  // cell then names another date.
  const bool moved = now.selected != before.selected || now.year != before.year;
  // A month below 1 means no date is selected, so no cell is notified.
  if (moved && now.selected.month >= 1) {
    platform::ui::Notify(Cell(now.selected.month, now.selected.day), QAccessible::Selection);
  }
  // The entry gets focus only on the call where it becomes active. Otherwise the selected cell
  // gets focus when the selection moved, or when the entry has just stopped being active.
  if (now.entryActive) {
    if (!before.entryActive) platform::ui::Notify(Entry(), QAccessible::Focus);
  } else if ((moved || before.entryActive) && now.selected.month >= 1) {
    platform::ui::Notify(Cell(now.selected.month, now.selected.day), QAccessible::Focus);
  }
  // The heading shows the selected date, so its name is reported changed only when the selection
  // changes.
  if (now.selected != before.selected) platform::ui::Notify(Heading(), QAccessible::NameChanged);
}
