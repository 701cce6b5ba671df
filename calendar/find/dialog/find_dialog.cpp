// The find dialog's controls, layout, keys, mouse and commands. The search,
// the paging arithmetic and the row texts live in the headless library.
#include "calendar/find/dialog/find_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "calendar/app/help_command.h"
#include "calendar/events/dialog/event_dialog.h"
#include "calendar/find/dialog/find_icon.h"
#include "calendar/find/dialog/find_list.h"
#include "calendar/store/calendar_set.h"
#include "common/memory_paint.h"
#include "common/resize_standards.h"
#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"
#include "platform/ui/dialog_control.h"
#include "platform/ui/font.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/wait_cursor.h"

namespace {

using platform::ui::MakeControl;

constexpr char kCaption[] = " Find";

platform::ui::Point ToPoint(QPoint p) { return {p.x(), p.y()}; }

void Place(QWidget* widget, const platform::ui::Rect& r) { widget->setGeometry(r.left, r.top, r.Width(), r.Height()); }

}  // namespace

// list_ takes *standards_, so standards_ must stay declared before list_ in the class for it to be
// built first.
CFindDialog::CFindDialog(CCalendarSet& set, EventCountKeeper& eventCount, FindOwner owner, QWidget* parent)
    : QDialog(parent),
      set_(set),
      eventCount_(eventCount),
      owner_(std::move(owner)),
      standards_(std::make_unique<CResizeStandards>()),
      list_(std::make_unique<CFindList>(set, *this, *standards_)) {
  setWindowTitle(kCaption);
  // A fixed dialog: a caption with its menu and close box, nothing to size.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // The paint fills the whole dialog itself, so Qt need not clear it first. Mouse tracking lets
  // moves without a pressed button light the row under the pointer.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setSizeGripEnabled(false);
  AttachHelpPage(*this, help_page::kFind);
}

// The filter is application-wide, so it must go with the dialog; otherwise a key press could reach
// a destroyed object.
CFindDialog::~CFindDialog() { qApp->removeEventFilter(this); }

int CFindDialog::DoModal() {
  Initialise();
  // In this code only Go To Event calls accept(), so only it gives IDOK; closing the dialog any
  // other way gives IDCANCEL.
  return exec() == QDialog::Accepted ? platform::ui::IDOK : platform::ui::IDCANCEL;
}

void CFindDialog::Initialise() {
  const int width = standards_->S(470);
  const int height = standards_->S(380);
  setFixedSize(width, height);
  const QWidget* over = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  // The dialog is centred over the parent's window when it is on screen, else over the primary
  // screen's free area, else over a dialog-sized rectangle at the origin.
  const QRect area = over != nullptr && over->isVisible()
                         ? over->frameGeometry()
                         : (QGuiApplication::primaryScreen() != nullptr ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                         : QRect(0, 0, width, height));
  move(area.center() - QPoint(width / 2, height / 2));
  setWindowIcon(FindIcon());
  // The controls must exist before ShowScroll and LayOut touch them. Hiding the scroll state first
  // starts the bar hidden, and the key filter goes in last, once everything it drives is set up.
  CreateControls();
  scroll_.Hide();
  ShowScroll();
  LayOut();
  edit_->setFocus();
  qApp->installEventFilter(this);
}

// ------------------------------------------------------------- controls

void CFindDialog::CreateControls() {
  group_ = MakeControl<QGroupBox>(this, kGroupId);
  edit_ = MakeControl<QLineEdit>(this, kEditId);
  find_ = MakeControl<QPushButton>(this, kFindId, "Find");
  scrollBar_ = MakeControl<QScrollBar>(this, kScrollBarId, Qt::Vertical);
  // Enter in the edit presses "Find"; the dialog itself has no OK action.
  find_->setDefault(true);
  find_->setAutoDefault(true);
  edit_->setFont(standards_->StandardFont().Qt());
  // The field has no label of its own to name it for a screen reader.
  edit_->setAccessibleName(QStringLiteral("Text to find"));
  find_->setFont(standards_->StandardFont().Qt());
  scrollBar_->setContextMenuPolicy(Qt::NoContextMenu);
  // A group box is a frame to the mouse: moves over it are the dialog's.
  group_->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(find_, &QPushButton::clicked, this, [this] { OnFind(); });
  connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) { OnScrollAction(action); });
}

void CFindDialog::LayOut() {
  const CResizeStandards& s = *standards_;
  const int m = s.m();
  const int l = s.L();
  const int cw = width();
  const int ch = height();
  // The group box holds the edit row. The list starts one margin below it and ends one margin
  // above the bottom, beside a scroll bar S17() wide at the right edge, with a gap of S(2) between
  // them.
  const int groupBottom = s.S(4) + s.S(8) + 3 * l;
  const int editTop = s.S(4) + s.S(7) + l;
  const int listTop = groupBottom + m;
  Place(group_, {m, s.S(4), cw - m, groupBottom});
  Place(edit_, {2 * m, editTop, cw - 3 * m - s.W(), editTop + l});
  Place(find_, {cw - 2 * m - s.W(), editTop - s.S(1), cw - 2 * m, editTop - s.S(1) + s.T()});
  Place(scrollBar_, {cw - m - s.S17(), listTop, cw - m, ch - m});
  // The second rectangle is the whole client area, which the list uses to centre its "no records
  // found" line.
  list_->SetRects({2 * m, listTop, cw - m - s.S17() - s.S(2), ch - m}, {0, 0, cw, ch});
}

// ------------------------------------------------------------- searching

void CFindDialog::OnFind() {
  const std::string text = edit_->text().toStdString();
  edit_->setFocus();
  // The pattern is kept so that a refresh after an edited event reruns the same search.
  pattern_ = CCalendarSet::SearchPattern(text);
  // The old bar is hidden before the wait, while the search runs. AfterSearch then takes the new
  // count, and ShowScroll shows the bar it calls for.
  scroll_.Hide();
  ShowScroll();
  platform::ui::WaitCursor wait;
  scroll_.AfterSearch(RunSearch(pattern_));
  ShowScroll();
}

long CFindDialog::RunSearch(const std::string& pattern) { return list_->RunSearch(pattern); }

void CFindDialog::OpenFoundEvent(const std::string& rowFilter) {
  CEventDialog dialog(set_, eventCount_, this);
  dialog.SetRequest(rowFilter);
  if (dialog.DoModal() == platform::ui::IDOK) {
    // The dialog is redrawn before the search so that the area the event dialog covered is not
    // left stale under the wait cursor.
    repaint();
    platform::ui::WaitCursor wait;
    // RunSearch has already shown the first page. AfterRefresh picks the position to return to
    // with the new count, and ShowPage fills the rows from there. The owner's hooks run only when
    // they are set.
    const long start = scroll_.AfterRefresh(RunSearch(pattern_));
    ShowScroll();
    list_->ShowPage(start);
    if (owner_.refreshMarks) owner_.refreshMarks();
    if (owner_.scanReminders) owner_.scanReminders();
  }
  edit_->setFocus();
  edit_->deselect();
}

void CFindDialog::OnRowMenu(int row, QPoint globalPoint) {
  const FoundRow chosen = list_->Row(row);
  if (chosen.IsEmpty()) return;
  platform::ui::PopupMenu menu;
  menu.AppendItem(kOpenEvent, "Open Event");
  menu.AppendItem(kGoToEvent, "Go To Event");
  // This is set while the menu is open, so leaveEvent, which fires as the menu takes the mouse,
  // keeps the row lit.
  menuOpen_ = true;
  const int command = platform::ui::TrackPopupMenu(menu, ToPoint(globalPoint), this);
  menuOpen_ = false;
  if (command == kOpenEvent) {
    OpenFoundEvent(chosen.rowFilter);
  } else if (command == kGoToEvent) {
    // The date is stored before accept() so that DoModal returns IDOK and GoToDate holds it.
    goTo_ = chosen.date;
    accept();
  }
}

// ------------------------------------------------------------- scrolling

void CFindDialog::ShowScroll() {
  // Signals from the changes made here are held back until the function returns.
  const QSignalBlocker quiet(scrollBar_);
  if (scroll_.Visible()) {
    scrollBar_->setRange(scroll_.RangeMin(), scroll_.LastPosition());
    scrollBar_->setPageStep(scroll_.Page());
    scrollBar_->setSingleStep(1);
    scrollBar_->setValue(scroll_.Position());
  }
  scrollBar_->setVisible(scroll_.Visible());
}

// Qt has moved the thumb for the action already; the scroll state decides
// where it ends up.
void CFindDialog::OnScrollAction(int action) {
  // The thumb is read first, since setSliderPosition below overwrites it.
  const int thumb = scrollBar_->sliderPosition();
  std::optional<int> to;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      to = scroll_.Scroll(FindScrollRequest::LineUp);
      break;
    case QAbstractSlider::SliderSingleStepAdd:
      to = scroll_.Scroll(FindScrollRequest::LineDown);
      break;
    case QAbstractSlider::SliderPageStepSub:
      to = scroll_.Scroll(FindScrollRequest::PageUp);
      break;
    case QAbstractSlider::SliderPageStepAdd:
      to = scroll_.Scroll(FindScrollRequest::PageDown);
      break;
    case QAbstractSlider::SliderMove:
      to = scroll_.Scroll(FindScrollRequest::Thumb, thumb);
      break;
    default:
      break;
  }
  // The thumb always ends where the scroll state is, so an action it refuses snaps back. Rows are
  // refetched only when Scroll gives a position.
  scrollBar_->setSliderPosition(scroll_.Position());
  if (to) list_->ShowPage(*to);
}

void CFindDialog::ScrollTo(FindScrollRequest request, int thumb) {
  const std::optional<int> to = scroll_.Scroll(request, thumb);
  if (!to) return;
  ShowScroll();
  list_->ShowPage(*to);
}

bool CFindDialog::ScrollKey(const QKeyEvent& key) {
  // With the bar hidden, the keys go on to the focused control, so Up and Down still work in it.
  if (!scroll_.Visible()) return false;
  switch (key.key()) {
    case Qt::Key_PageUp:
      ScrollTo(FindScrollRequest::PageUp);
      return true;
    case Qt::Key_PageDown:
      ScrollTo(FindScrollRequest::PageDown);
      return true;
    case Qt::Key_Up:
      ScrollTo(FindScrollRequest::LineUp);
      return true;
    case Qt::Key_Down:
      ScrollTo(FindScrollRequest::LineDown);
      return true;
    default:
      return false;
  }
}

// The paging keys work whatever control of this dialog has the focus.
bool CFindDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Only presses for widgets of this dialog's own window are taken, and returning true consumes
  // the paging keys.
  if (widget == nullptr || widget->window() != this) return false;
  return ScrollKey(static_cast<const QKeyEvent&>(*event));
}

// ------------------------------------------------------------- mouse

void CFindDialog::TrackMouse(platform::ui::Point point) {
  const int row = list_->RowAt(point);
  list_->SetHovered(row);
  // Row 0 is no row: the pointer is outside the list or over an empty line.
  if (row != 0) {
    setCursor(Qt::PointingHandCursor);
  } else {
    unsetCursor();
  }
}

void CFindDialog::ClearHover() {
  list_->SetHovered(0);
  unsetCursor();
}

void CFindDialog::mouseMoveEvent(QMouseEvent* event) {
  TrackMouse(ToPoint(event->position().toPoint()));
  QDialog::mouseMoveEvent(event);
}

void CFindDialog::mousePressEvent(QMouseEvent* event) {
  // The press counts where it happens, moved to or not.
  TrackMouse(ToPoint(event->position().toPoint()));
  const int row = list_->Hovered();
  // Outside the rows, the press is the dialog's as usual. Over a row, the left button opens the
  // event and the right one shows its menu; other buttons do nothing.
  if (row == 0) {
    QDialog::mousePressEvent(event);
    return;
  }
  if (event->button() == Qt::LeftButton) {
    OpenFoundEvent(list_->Row(row).rowFilter);
  } else if (event->button() == Qt::RightButton) {
    OnRowMenu(row, event->globalPosition().toPoint());
  }
}

// The open context menu takes the mouse; the row it belongs to stays lit.
void CFindDialog::leaveEvent(QEvent* event) {
  if (!menuOpen_) ClearHover();
  QDialog::leaveEvent(event);
}

// The results are drawn on the dialog, so the wheel over them reaches the
// dialog; it scrolls them as it scrolls the scroll bar.
void CFindDialog::wheelEvent(QWheelEvent* event) {
  if (scroll_.Visible() && list_->ListRect().Contains(ToPoint(event->position().toPoint()))) {
    // The same event goes to the scroll bar, which moves as if the wheel were over it.
    QCoreApplication::sendEvent(scrollBar_, event);
    return;
  }
  QDialog::wheelEvent(event);
}

// ------------------------------------------------------------- painting

void CFindDialog::paintEvent(QPaintEvent*) {
  platform::ui::DeviceContext dc(*this);
  // Everything is drawn into the off-screen picture, which is filled with the button face colour
  // first and copied out once by Finish.
  CMemoryPaint paint(*this, dc);
  paint.Dc().FillSolidRect(paint.Covered(), platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace));
  list_->Draw(paint.Dc());
  paint.Finish();
}
