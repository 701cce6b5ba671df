/*
 * Implements the drop-down list window and its path from opening to closing. The constructor
 * builds one cell per row, places the window against the work area, filters application events,
 * shows itself and grabs the mouse. Clicks toggle rows in the private CReminderList and report to
 * the owner through OnDropListMessage. Mouse moves and MoveHot track a hot row. Close is the one
 * way out: it runs once, undoes the filter and grab, hides, tells the owner and deletes the window
 * later, while Abandon clears the owner first so no message goes out.
 */
#include "controls/pelmora/reminder_drop_list.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <utility>

#include "common/memory_paint.h"
#include "controls/pelmora/drop_list_layout.h"
#include "controls/pelmora/pelmora_accessible.h"
#include "platform/ui/accessible.h"
#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"

namespace {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Rgb;

constexpr Rgb kWhite{255, 255, 255};

template <std::size_t... Rows>
std::array<CTimeCell, CReminderList::kRowCount> MakeCells(std::index_sequence<Rows...>) {
  // The pack expands to one CTimeCell per row, 0 to 11, each labelled by CReminderList::Label.
  return {CTimeCell(CReminderList::Label(static_cast<int>(Rows)))...};
}

// Rounds a mouse position to whole pixels for the integer hit tests.
Point ToPoint(const QPointF& p) { return {p.toPoint().x(), p.toPoint().y()}; }

// A raised classic dialog frame around the window's edge.
void DrawDialogFrame(platform::ui::DeviceContext& dc, const Rect& window) {
  const Rgb face = platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace);
  dc.FillSolidRect(window, face);
  // Outer edge in face and dark gray, inner edge one pixel in, white and gray: a two-pixel raised
  // border.
  dc.Draw3dRect(window, face, Rgb{64, 64, 64});
  dc.Draw3dRect(window.Deflated(1, 1), kWhite, Rgb{128, 128, 128});
}

}  // namespace

CReminderDropList::CReminderDropList(Point at, const QWidget& ownerWindow, pelmora::DropListOwner& owner, bool xpTheme,
                                     const platform::ui::Font& font, int fontSize, const std::string& reminderTime)
    // A window of the host's own window: a modal host dialog would block
    // every click and hover on a window of no one.
    : QWidget(ownerWindow.window(), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                        Qt::WindowDoesNotAcceptFocus),
      owner_(&owner),
      font_(font),
      fontSize_(fontSize),
      xpTheme_(xpTheme),
      list_(reminderTime),
      cells_(MakeCells(std::make_index_sequence<CReminderList::kRowCount>{})),
      rowHeight_(pelmora::RowHeight(fontSize)),
      // Every system this runs on is newer than the first with visual
      // styles, so the property alone decides the look.
      themedLook_(xpTheme) {
  // The host dialog keeps its active caption: the list never takes focus.
  setObjectName("CReminderDropList");
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setGeometry(at.x, at.y, 100, 100);
  Place(at, ownerWindow);
  // The application-wide filter is what sees the application lose activation.
  qApp->installEventFilter(this);
  show();
  // Holding the mouse sends clicks outside the window here too, where mousePressEvent closes the
  // list.
  grabMouse();
}

// Removes the filter again for a list deleted without going through Close.
CReminderDropList::~CReminderDropList() { qApp->removeEventFilter(this); }

void CReminderDropList::Place(Point at, const QWidget& ownerWindow) {
  const QScreen* screen = ownerWindow.screen();
  // Without a screen the work area is an empty rectangle.
  const QRect area = screen ? screen->availableGeometry() : QRect();
  const Rect workArea{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  // screenRect_ is the list in screen coordinates; every hit test against it uses the mouse's
  // global position.
  screenRect_ = pelmora::PlaceList(at, pelmora::ListSize(fontSize_, themedLook_), workArea, ownerWindow.height());
  setGeometry(screenRect_.left, screenRect_.top, screenRect_.Width(), screenRect_.Height());
  const Rect client = Client();
  // Row layouts depend on Client, which reads screenRect_, so they come after it is set.
  for (int row = 0; row < CReminderList::kRowCount; ++row) {
    cells_[static_cast<std::size_t>(row)].SetLayout(pelmora::LayOutRow(client, row, rowHeight_, themedLook_));
  }
}

Rect CReminderDropList::Client() const {
  const Rect window{0, 0, screenRect_.Width(), screenRect_.Height()};
  // The classic look gives up kDialogFrame pixels on each side for the frame paintEvent draws.
  return themedLook_ ? window : window.Deflated(pelmora::kDialogFrame, pelmora::kDialogFrame);
}

const Rect& CReminderDropList::RowRect(int row) const { return cells_.at(static_cast<std::size_t>(row)).RowRect(); }

int CReminderDropList::RowAt(Point client) const {
  for (int row = 0; row < CReminderList::kRowCount; ++row) {
    if (RowRect(row).Contains(client)) return row;
  }
  // Points in gaps between rows or outside all rows hit nothing.
  return -1;
}

void CReminderDropList::paintEvent(QPaintEvent*) {
  platform::ui::DeviceContext paintDc(*this);
  CMemoryPaint memory(*this, paintDc);
  platform::ui::DeviceContext& dc = memory.Dc();
  const Rect client = Client();
  // Classic look: frame over the whole window, then white inside it; themed look: white client
  // with a one-pixel GrayText border.
  if (!themedLook_) DrawDialogFrame(dc, {0, 0, screenRect_.Width(), screenRect_.Height()});
  dc.FillSolidRect(client, kWhite);
  if (themedLook_) dc.Draw3dRect(client, platform::ui::GetSysColor(platform::ui::SysColor::GrayText),
                                 platform::ui::GetSysColor(platform::ui::SysColor::GrayText));
  for (int row = 0; row < CReminderList::kRowCount; ++row) {
    cells_[static_cast<std::size_t>(row)].Paint(dc, font_, list_.IsTicked(row), row == hot_);
  }
  memory.Finish();
}

void CReminderDropList::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  // With the mouse grabbed, a left press anywhere off the list's screen rectangle closes it.
  if (!screenRect_.Contains(ToPoint(event->globalPosition()))) {
    Close();
    return;
  }
  const int row = RowAt(ToPoint(event->position()));
  if (row >= 0) ToggleRow(row);
}

void CReminderDropList::ToggleRow(int row) {
  if (row < 0 || row >= CReminderList::kRowCount) return;
  // The owner hears only when the text crosses between empty and non-empty: with one row ticked,
  // ticking a second sends nothing, while unticking the last sends false.
  const bool wasEmpty = list_.Text().empty();
  list_.Toggle(row);
  const bool isEmpty = list_.Text().empty();
  if (wasEmpty != isEmpty && owner_) owner_->OnDropListMessage(pelmora::WM_DROPLISTSELECTION, !isEmpty);
  repaint();
  CDropListAccessible::RowToggled(*this, row);
}

void CReminderDropList::mouseReleaseEvent(QMouseEvent* event) {
  // Sent for every left release, inside or outside the list.
  if (event->button() == Qt::LeftButton && owner_) owner_->OnDropListMessage(pelmora::WM_DROPLISTBUTTONUP, false);
  QWidget::mouseReleaseEvent(event);
}

void CReminderDropList::mouseMoveEvent(QMouseEvent* event) {
  QWidget::mouseMoveEvent(event);
  // Only the themed look tracks a hot row under the mouse.
  if (!themedLook_) return;
  if (!screenRect_.Contains(ToPoint(event->globalPosition()))) {
    // Leaving the list clears the hot row once; later moves outside return before repainting.
    if (hot_ < 0) return;
    hot_ = -1;
    repaint();
    return;
  }
  const int row = RowAt(ToPoint(event->position()));
  if (row >= 0) SetHot(row);
}

void CReminderDropList::MoveHot(int step) {
  // With no hot row, step +1 starts from -1 and lands on row 0, step -1 starts from 12 and lands
  // on row 11; the clamp keeps further steps at the ends.
  const int from = hot_ >= 0 ? hot_ : (step > 0 ? -1 : CReminderList::kRowCount);
  SetHot(std::clamp(from + step, 0, CReminderList::kRowCount - 1));
}

void CReminderDropList::SetHot(int row) {
  // An unchanged row neither repaints nor notifies accessibility.
  if (row == hot_) return;
  hot_ = row;
  repaint();
  CDropListAccessible::RowHot(*this, row);
}

// A window system that activates the list despite its hints sends the keys
// here; they act as they do on the control.
void CReminderDropList::keyPressEvent(QKeyEvent* event) {
  // Every key is accepted, so keys other than these three are swallowed.
  event->accept();
  const int key = event->key();
  if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) Close();
}

bool CReminderDropList::eventFilter(QObject* watched, QEvent* event) {
  if (watched == qApp && event->type() == QEvent::ApplicationStateChange &&
      static_cast<QApplicationStateChangeEvent*>(event)->applicationState() != Qt::ApplicationActive) {
    Close();
  }
  // The filter only watches; it never consumes the event.
  return QWidget::eventFilter(watched, event);
}

void CReminderDropList::Close() {
  // A second call, from hide or the owner's handler, returns at once.
  if (closing_) return;
  closing_ = true;
  qApp->removeEventFilter(this);
  releaseMouse();
  // Read before hide, which takes away the active state.
  const bool wasActive = isActiveWindow();
  hide();
  // The host's window gets back the keys the list took.
  if (wasActive && parentWidget() != nullptr) parentWidget()->activateWindow();
  // Told after hiding; the deferred deletion leaves list_ readable while the owner handles it.
  if (owner_) owner_->OnDropListMessage(pelmora::WM_DROPLISTCLOSED, false);
  deleteLater();
}

void CReminderDropList::Abandon() {
  // Clearing the owner first makes Close send no closing message.
  owner_ = nullptr;
  Close();
}
