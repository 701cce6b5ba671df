/*
 * Implements the bell button: painting its face, following hover and press, and opening the
 * reminder list below it. It reacts to the list's messages and passes its events to the sink under
 * its control id. state_ chooses the face. pressed_ holds the pressed look until the mouse or the
 * list releases it. list_ is a guarded pointer to the open list and is null while closed. The
 * list's value is taken over only when it closes. Keys go to the list while it is open.
 */
#include "controls/pelmora/pelmora_ctrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <array>
#include <new>

#include "common/memory_paint.h"
#include "controls/pelmora/pelmora_accessible.h"
#include "controls/pelmora/pelmora_ids.h"
#include "platform/ui/accessible.h"
#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"
#include "platform/ui/message_box.h"

namespace {

using platform::ui::Pen;
using platform::ui::Rect;
using platform::ui::Rgb;

constexpr Rgb kFrameColor{100, 100, 255};
constexpr Rgb kHighlightColor{255, 100, 100};
// Subtracted from the face's colour value as a whole, so a face of 0xF0F0F0 becomes 0xC8C8C8.
constexpr std::uint32_t kPressedDarkening = 0x282828;

// One horizontal stroke of the bell, relative to its centre; the end is
// not drawn.
struct Stroke {
  // The row offset from the bell's centre. fromDx and toDx are the horizontal offsets the stroke
  // runs between.
  int dy;
  int fromDx;
  int toDx;
};

// Bottom-up, each pair mirrored about the bell's axis.
constexpr std::array<Stroke, 21> kBell{{
    {6, -2, 2},   {5, -8, 8},   {4, -7, -5},  {4, 6, 4},   {3, -6, -4},  {3, 5, 3},
    {2, -5, -3},  {2, 4, 2},    {1, -5, -3},  {1, 4, 2},   {0, -5, -3},  {0, 4, 2},
    {-1, -5, -3}, {-1, 4, 2},   {-2, -5, -3}, {-2, 4, 2},  {-3, -4, -2}, {-3, 3, 1},
    {-4, -3, 3},  {-5, -1, 1},  {-6, -1, 1},
}};

void DrawBell(platform::ui::DeviceContext& dc, int cx, int cy) {
  for (const Stroke& s : kBell) {
    // Because the end point is left out, {4, -7, -5} covers dx -7 and -6, and its mirror {4, 6, 4}
    // covers 6 and 5.
    dc.MoveTo(cx + s.fromDx, cy + s.dy);
    dc.LineTo(cx + s.toDx, cy + s.dy);
  }
}

}  // namespace

CPelmoraCtrl::CPelmoraCtrl(QWidget* parent, int controlId, platform::com::EventSink* events)
    : QWidget(parent), controlId_(controlId), events_(events) {
  // Draw fills the whole rectangle, so nothing beneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Needed so moves without a button pressed reach mouseMoveEvent and the hover face appears.
  setMouseTracking(true);
  // Tab reaches it, so that reminders can be chosen with the keyboard alone.
  setFocusPolicy(Qt::StrongFocus);
  // Registers the interfaces for both the picker and its list with the accessibility layer.
  platform::ui::UseAccessibleInterface<CPelmoraCtrl, CPelmoraAccessible>();
  platform::ui::UseAccessibleInterface<CReminderDropList, CDropListAccessible>();
  ApplyToolTip();
}

CPelmoraCtrl::~CPelmoraCtrl() {
  // The list was given this control as its owner, so an open one is told to Abandon before the
  // control goes.
  if (list_) list_->Abandon();
}

void CPelmoraCtrl::SetToolTipText(const std::string& text) {
  toolTipText_ = text;
  ApplyToolTip();
}

void CPelmoraCtrl::SetShowToolTip(bool show) {
  showToolTip_ = show;
  ApplyToolTip();
}

// An empty string clears the tooltip while ShowToolTip is false.
void CPelmoraCtrl::ApplyToolTip() { setToolTip(showToolTip_ ? QString::fromStdString(toolTipText_) : QString()); }

void CPelmoraCtrl::SetHighlite(bool highlite) {
  highlite_ = highlite;
  update();
}

void CPelmoraCtrl::SetFontSize(int fontSize) {
  fontSize_ = fontSize;
  // Rebuilt on each call; this also settles the lazy build that TextFont performs.
  font_ = platform::ui::Font({"Tahoma", fontSize_, platform::ui::kWeightLight, platform::ui::FontQuality::ClearType});
  fontPending_ = false;
}

void CPelmoraCtrl::SetReminderTime(const std::string& reminderTime) {
  reminderTime_ = reminderTime;
  // The highlight follows whether any reminder is set and repaints only on a change.
  const bool highlite = !reminderTime_.empty();
  if (highlite != highlite_) SetHighlite(highlite);
}

const platform::ui::Font& CPelmoraCtrl::TextFont() {
  // The first use builds the font at the default size of 13 unless a size was set before.
  if (fontPending_) SetFontSize(fontSize_);
  return font_;
}

void CPelmoraCtrl::Fire(platform::com::DispId event) {
  // Without a sink, events are dropped.
  if (events_) events_->OnControlEvent(controlId_, event);
}

void CPelmoraCtrl::Draw(platform::ui::DeviceContext& dc, const Rect& bounds) {
  const Rgb face = platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace);
  // Called only to ensure the font exists before painting; the result is unused here.
  TextFont();
  dc.FillSolidRect(bounds, face);
  // While pressed_ holds, the pressed face returns even if a mouse move switched state_ to Hover.
  if (pressed_) state_ = Pressed;

  const Pen framePen = Pen::Solid(kFrameColor);
  const Pen previousPen = dc.Select(framePen);
  // The rounded frame shows on hover, on press and while the list is open. Only the pressed state
  // fills it darker; otherwise the null brush keeps the face.
  if (state_ != Normal || dropped_) {
    const platform::ui::Brush inside =
        state_ == Pressed
            ? platform::ui::Brush::Solid(platform::ui::FromColorRef(platform::ui::ToColorRef(face) - kPressedDarkening))
            : platform::ui::Brush::Null();
    const platform::ui::Brush previousBrush = dc.Select(inside);
    dc.RoundRect(bounds, 6, 6);
    dc.Select(previousBrush);
  }

  Rect inner = bounds.Deflated(1, 1);
  // The pressed bell moves one pixel right and down.
  if (state_ == Pressed) inner = inner.Offset(1, 1);
  dc.Select(highlite_ ? Pen::Solid(kHighlightColor) : framePen);
  DrawBell(dc, inner.left + inner.Width() / 2, inner.top + inner.Height() / 2);
  dc.Select(previousPen);
}

void CPelmoraCtrl::paintEvent(QPaintEvent*) {
  platform::ui::DeviceContext paintDc(*this);
  CMemoryPaint memory(*this, paintDc);
  Draw(memory.Dc(), {0, 0, width(), height()});
  memory.Finish();
}

void CPelmoraCtrl::mouseMoveEvent(QMouseEvent* event) {
  const bool heldWhilePressed = (event->buttons() & Qt::LeftButton) && state_ == Pressed;
  // Moving with the left button held keeps the pressed face. Any other move shows hover,
  // repainting only when the state changes.
  if (!heldWhilePressed && state_ != Hover) {
    state_ = Hover;
    update();
  }
  QWidget::mouseMoveEvent(event);
}

void CPelmoraCtrl::leaveEvent(QEvent* event) {
  // While the list is open the tooltip is left as it is.
  if (!list_) ApplyToolTip();
  state_ = Normal;
  update();
  QWidget::leaveEvent(event);
}

void CPelmoraCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    state_ = Pressed;
    pressed_ = true;
    update();
    // The list opens on the press, not the release.
    OpenList();
  }
  QWidget::mousePressEvent(event);
}

void CPelmoraCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    state_ = Hover;
    pressed_ = false;
    update();
  }
  QWidget::mouseReleaseEvent(event);
}

void CPelmoraCtrl::DropDown() { OpenList(); }

void CPelmoraCtrl::OpenList() {
  dropped_ = true;
  dropedDown_ = true;
  update();
  // Even when a list is already open, the flags are set and the face repaints before returning.
  const QPoint bottomLeft = mapToGlobal(QPoint(0, height()));
  if (list_) return;
  try {
    // The list gets the control's bottom left on screen, the control as owner, the look, the font
    // and a copy of the current reminders. If allocation fails, list_ stays null and only the
    // message box appears.
    list_ = new CReminderDropList({bottomLeft.x(), bottomLeft.y()}, *this, *this, xpTheme_, TextFont(), fontSize_,
                                  reminderTime_);
    CPelmoraAccessible::Dropped(*this);
  } catch (const std::bad_alloc&) {
    platform::ui::ShowMessageBox("There is not enough memory to perform requested operation.", "",
                                 platform::ui::Icon::Error);
  }
}

void CPelmoraCtrl::OnDropListMessage(unsigned message, bool wParam) {
  switch (message) {
    case pelmora::WM_DROPLISTCLOSED: {
      dropedDown_ = false;
      // A direct store: Highlite already follows the list's selection messages.
      if (list_ && list_->ReminderTime() != reminderTime_) {
        // The list's value replaces the stored one only when it differs, and only then is
        // ReminderChanged fired.
        reminderTime_ = list_->ReminderTime();
        Fire(pelmora::EVENTID_ReminderChanged);
      }
      // list_ is cleared before Dropped, so the accessible state reads collapsed. CloseUp fires
      // last.
      list_ = nullptr;
      dropped_ = false;
      update();
      CPelmoraAccessible::Dropped(*this);
      Fire(pelmora::EVENTID_CloseUp);
      break;
    }
    case pelmora::WM_DROPLISTBUTTONUP:
      // The list reports the button release that ended the opening press, so the pressed look ends
      // here.
      pressed_ = false;
      state_ = Normal;
      update();
      break;
    case pelmora::WM_DROPLISTSELECTION:
      // The list reports whether its selection is empty, and the bell's colour follows.
      if (wParam != highlite_) SetHighlite(wParam);
      break;
    default:
      break;
  }
}

bool CPelmoraCtrl::event(QEvent* event) {
  // While the list is open every key stays here: the arrows move along the
  // rows, Space ticks one, Escape and Enter close the list.
  if (list_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
    event->accept();
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) list_->Close();
      if (key == Qt::Key_Up || key == Qt::Key_Down) list_->MoveHot(key == Qt::Key_Down ? 1 : -1);
      if (key == Qt::Key_Space) list_->ToggleRow(list_->HotRow());
    }
    // Every key event, ShortcutOverride included, is consumed while the list is open, so no
    // shortcut elsewhere sees it.
    return true;
  }
  // Closed, Space, F4 and Alt+Down open it, as they open a drop-down list.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool opens = key->key() == Qt::Key_Space || key->key() == Qt::Key_F4 ||
                       (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier);
    if (opens) {
      OpenList();
      // After opening, the hot row moves one step down. If the list could not be made, the key is
      // still consumed.
      if (list_) list_->MoveHot(1);
      return true;
    }
  }
  return QWidget::event(event);
}
