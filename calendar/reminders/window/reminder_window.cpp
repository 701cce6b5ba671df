// The reminder window paints everything itself through an off-screen
// bitmap; its rounded outline is both its window region and its frame.
#include "calendar/reminders/window/reminder_window.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScrollBar>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <new>

#include "calendar/controls/brovik.h"
#include "calendar/reminders/window/reminder_text.h"
#include "common/memory_paint.h"
#include "platform/sound/sound.h"
#include "platform/text/text.h"
#include "platform/ui/accessible.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"

namespace {

using platform::ui::Rect;
using platform::ui::Rgb;

// The message box inside the client area.
constexpr int kBoxLeft = 14;
constexpr int kBoxTop = 35;
constexpr int kBoxRight = 32;
constexpr int kBoxBottom = 37;
constexpr int kButtonSize = 20;
constexpr int kScrollBarWidth = 15;
constexpr int kScrollBarRight = 13;
// "n of m" under the scroll bar, between the message box and the bottom corners.
constexpr int kPositionWidth = 80;
constexpr int kPositionHeight = 16;

// The bell, one line each from the first point up to the second.
struct Line {
  int x1, y1, x2, y2;
};
constexpr Line kBell[] = {
    {19, 25, 23, 25}, {13, 24, 29, 24}, {14, 23, 16, 23}, {27, 23, 25, 23}, {15, 22, 17, 22}, {26, 22, 24, 22},
    {16, 21, 18, 21}, {25, 21, 23, 21}, {16, 20, 18, 20}, {25, 20, 23, 20}, {16, 19, 18, 19}, {25, 19, 23, 19},
    {16, 18, 18, 18}, {25, 18, 23, 18}, {16, 17, 18, 17}, {25, 17, 23, 17}, {17, 16, 19, 16}, {24, 16, 22, 16},
    {18, 15, 24, 15}, {20, 14, 22, 14}, {20, 13, 22, 13}};

// The region of a rectangle (0, 0, width, height) with rounded corners whose
// ellipse is cornerWidth by cornerHeight, built row by row.
QRegion RoundRectRegion(int width, int height, int cornerWidth, int cornerHeight) {
  const double rx = cornerWidth / 2.0;
  const double ry = cornerHeight / 2.0;
  QRegion region;
  for (int y = 0; y < height; ++y) {
    const double centre = y + 0.5;
    double dy = 0;
    if (centre < ry) dy = ry - centre;
    if (centre > height - ry) dy = centre - (height - ry);
    const int inset =
        dy > 0 ? static_cast<int>(std::lround(rx - rx * std::sqrt(std::max(0.0, 1 - (dy / ry) * (dy / ry))))) : 0;
    if (width - 2 * inset > 0) region += QRect(inset, y, width - 2 * inset, 1);
  }
  return region;
}

// A one-pixel frame just inside a region's outline.
void FrameRegion(platform::ui::DeviceContext& dc, const QRegion& region, Rgb colour) {
  const QRegion inner = region & region.translated(1, 0) & region.translated(-1, 0) & region.translated(0, 1) &
                        region.translated(0, -1);
  for (const QRect& r : region - inner) dc.FillSolidRect({r.left(), r.top(), r.right() + 1, r.bottom() + 1}, colour);
}

// Icon 176: the bell on the window's own colours.
QIcon ReminderIcon() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    const Rgb bg = CReminderWindow::kNormal.background;
    const Rgb frame = CReminderWindow::kNormal.innerFrame;
    painter.setPen(QColor(frame.r, frame.g, frame.b));
    painter.setBrush(QColor(bg.r, bg.g, bg.b));
    painter.drawRoundedRect(QRect(0, 0, 31, 31), 6, 6);
  }
  platform::ui::DeviceContext dc(image);
  dc.SetWindowOrg({5, 3});
  dc.Select(platform::ui::Pen::Solid(CReminderWindow::kTextColour));
  for (const Line& line : kBell) {
    dc.MoveTo(line.x1, line.y1);
    dc.LineTo(line.x2, line.y2);
  }
  return QIcon(QPixmap::fromImage(image));
}

}  // namespace

namespace {

// An alert whose name is the message it shows, so that a screen reader
// reads the reminder when the window appears or takes another message.
class CReminderAccessible final : public QAccessibleWidget {
 public:
  explicit CReminderAccessible(CReminderWindow* window) : QAccessibleWidget(window, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text t) const override {
    const auto& window = *static_cast<const CReminderWindow*>(widget());
    switch (t) {
      case QAccessible::Name:
        return QString::fromStdString(window.ShownText()).replace(QLatin1Char('\n'), QStringLiteral(", "));
      case QAccessible::Description:
        return QStringLiteral("Reminder");
      case QAccessible::Value:
        return QString::fromStdString(window.Position());
      default:
        return QAccessibleWidget::text(t);
    }
  }
};

}  // namespace

CReminderWindow::CReminderWindow(QWidget* owner, std::function<void()> closed)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), closed_(std::move(closed)) {
  setObjectName(QString::number(kResourceId));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  platform::ui::UseAccessibleInterface<CReminderWindow, CReminderAccessible>();
}

CReminderWindow::~CReminderWindow() {
  if (closed_) std::exchange(closed_, nullptr)();
}

bool CReminderWindow::Create() {
  try {
    CreateCloseButton();
  } catch (const platform::com::ComError&) {
    return false;
  }
  CreateScrollBar();
  setWindowTitle(QStringLiteral("Reminder"));
  setWindowIcon(ReminderIcon());
  setGeometry(kLeft, kTop, kWidth, kHeight);
  setFixedSize(kWidth, kHeight);
  setMask(RoundRectRegion(kWidth, kHeight, kCorner, kCorner));
  font_ = std::make_unique<platform::ui::Font>(platform::ui::FontSpec{
      "Tahoma", 22, platform::ui::kWeightLight, platform::ui::FontQuality::ClearType});
  positionFont_ = std::make_unique<platform::ui::Font>(platform::ui::FontSpec{
      "Tahoma", kPositionHeight - 1, platform::ui::kWeightNormal, platform::ui::FontQuality::ClearType});
  return true;
}

void CReminderWindow::CreateCloseButton() {
  const platform::com::PropertyBag stored{{brovik::kStoredToolTipText, std::string("close reminder")},
                                          {brovik::kStoredPicture, std::string(brovik::kPictureX)}};
  closeButton_ = std::make_unique<CBrovik>(platform::com::ControlSite{
      this, kCloseButtonId, {kWidth - 31, 10, kWidth - 31 + kButtonSize, 10 + kButtonSize}, stored, &events_});
  closeButton_->Widget()->setGeometry(kWidth - 31, 10, kButtonSize, kButtonSize);
  events_.On(kCloseButtonId, CBrovik::kClick, [this] { Close(); });
}

void CReminderWindow::CreateScrollBar() {
  scrollBar_ = new QScrollBar(Qt::Vertical, this);
  scrollBar_->setObjectName(QString::number(kScrollBarId));
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->setGeometry(kWidth - kScrollBarRight - kScrollBarWidth, 58, kScrollBarWidth, kHeight - 45 - 58);
  scrollBar_->setRange(0, 0);
  scrollBar_->setPageStep(1);
  scrollBar_->hide();
  scrollBar_->setAccessibleName(QStringLiteral("Earlier reminders"));
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this] {
    QRegion changed;
    for (const Rect& r : {MessageBox(), PositionBox()}) changed += QRect(r.left, r.top, r.Width(), r.Height());
    repaint(changed);
    QAccessibleEvent shown(this, QAccessible::NameChanged);
    platform::ui::SendAccessibleEvent(shown);
  });
}

std::string CReminderWindow::ShownText() const {
  const int position = scrollBar_ != nullptr ? scrollBar_->value() : 0;
  return position > 0 ? messages_.TextAt(position) : std::string();
}

std::string CReminderWindow::Position() const {
  const int count = scrollBar_->maximum();
  return count > 1 ? platform::text::Format("%d of %d", scrollBar_->value(), count) : std::string();
}

void CReminderWindow::AddMessage(int day, int month, int year, const std::string& time, const std::string& subject) {
  ringTimer_.start(kRingMs, this);
  const int entry = messages_.Add(MakeReminderText(day, month, year, time, subject).Message());
  const QSignalBlocker quiet(scrollBar_);
  scrollBar_->setRange(1, entry);
  scrollBar_->setValue(entry);
  update();
  QAccessibleEvent alert(this, QAccessible::Alert);
  platform::ui::SendAccessibleEvent(alert);
}

// The close callback runs first, so that a reminder arriving before the
// window is gone opens a new one.
void CReminderWindow::Close() {
  if (closed_) std::exchange(closed_, nullptr)();
  ringTimer_.stop();
  flashTimer_.stop();
  hide();
  deleteLater();
}

// A modal window blocks every window that is not its own, yet the reminder
// window must always answer: while one runs, this window counts as that
// window's own (its transient child); when the last one ends it belongs to
// its owner again.
void CReminderWindow::AnswerUnderModal() {
  QWindow* own = windowHandle();
  if (own == nullptr) return;
  disconnect(modalEnds_);
  QWindow* modal = QGuiApplication::modalWindow();
  if (modal == nullptr) {
    own->setTransientParent(parentWidget() != nullptr ? parentWidget()->window()->windowHandle() : nullptr);
    return;
  }
  own->setTransientParent(modal);
  modalEnds_ = connect(
      modal, &QWindow::visibleChanged, this,
      [this](bool visible) {
        if (!visible) AnswerUnderModal();
      },
      Qt::QueuedConnection);
}

// Answered at once, so that no input meets the window blocked; it has no
// native child windows for the blocking under way to reach after this.
bool CReminderWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::WindowBlocked) AnswerUnderModal();
  return handled;
}

// Three rings and three flashes, 500 ms on and 500 ms off.
void CReminderWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() != ringTimer_.timerId() && event->timerId() != flashTimer_.timerId()) {
    QWidget::timerEvent(event);
    return;
  }
  ringTimer_.stop();
  RingStep();
}

void CReminderWindow::RingStep() {
  if (highlighted_) {
    highlighted_ = false;
    if (++blinkCount_ > 2) {
      blinkCount_ = 0;
      flashTimer_.stop();
    }
  } else {
    highlighted_ = true;
    platform::sound::PlaySystemSound("ding");
    if (blinkCount_ == 0) flashTimer_.start(kRingMs, this);
  }
  repaint();
}

Rect CReminderWindow::MessageBox() const {
  return {kBoxLeft, kBoxTop, width() - kBoxRight, height() - kBoxBottom};
}

Rect CReminderWindow::PositionBox() const {
  const int right = width() - kScrollBarRight;
  const int top = height() - kBoxBottom + 1;
  return {right - kPositionWidth, top, right, top + kPositionHeight};
}

void CReminderWindow::paintEvent(QPaintEvent*) {
  platform::ui::DeviceContext windowDc(*this);
  CMemoryPaint memory(*this, windowDc);
  Paint(memory.Dc());
  memory.Finish();
}

void CReminderWindow::Paint(platform::ui::DeviceContext& dc) {
  const Colours& colours = Current();
  closeButton_->SetBackColor(colours.background);
  dc.FillSolidRect({0, 0, width(), height()}, colours.background);
  FrameRegion(dc, RoundRectRegion(width(), height(), kCorner, kCorner), colours.innerFrame);
  FrameRegion(dc, RoundRectRegion(width() + 1, height() + 1, kCorner, kCorner), colours.outerFrame);
  DrawBell(dc);
  const int position = scrollBar_->value();
  if (position > 0) {
    if (position > 1) scrollBar_->show();
    DrawMessage(dc, position);
    DrawPosition(dc);
  }
}

void CReminderWindow::DrawBell(platform::ui::DeviceContext& dc) {
  const platform::ui::Pen previous = dc.Select(platform::ui::Pen::Solid(kTextColour));
  for (const Line& line : kBell) {
    dc.MoveTo(line.x1, line.y1);
    dc.LineTo(line.x2, line.y2);
  }
  dc.Select(previous);
}

void CReminderWindow::DrawMessage(platform::ui::DeviceContext& dc, int entry) {
  const Rect box = MessageBox();
  dc.FillSolidRect(box, Current().background);
  const platform::ui::Font* previous = dc.Select(*font_);
  dc.SetTextColor(kTextColour);
  dc.SetBkMode(platform::ui::BkMode::Transparent);
  const std::string& text = messages_.TextAt(entry);
  // "&" in a subject is text, not a mnemonic.
  const unsigned format = platform::ui::dt::Center | platform::ui::dt::WordBreak | platform::ui::dt::NoPrefix;
  Rect measured = box;
  dc.DrawText(text, measured, format | platform::ui::dt::CalcRect);
  const int h = std::min(measured.Height(), box.Height());
  const int top = (height() - h) / 2;
  dc.DrawText(text, Rect{box.left, top, box.right, top + h}, format | platform::ui::dt::EndEllipsis);
  dc.Select(previous);
}

void CReminderWindow::DrawPosition(platform::ui::DeviceContext& dc) {
  const Rect box = PositionBox();
  dc.FillSolidRect(box, Current().background);
  const std::string text = Position();
  if (text.empty()) return;
  const platform::ui::Font* previous = dc.Select(*positionFont_);
  dc.SetTextColor(kTextColour);
  dc.SetBkMode(platform::ui::BkMode::Transparent);
  dc.DrawText(text, box, platform::ui::dt::Right | platform::ui::dt::VCenter | platform::ui::dt::SingleLine);
  dc.Select(previous);
}

// The keys a focused scroll bar takes: the arrows step one message, Page Up
// and Page Down one page, which is one message too.
void CReminderWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      Close();
      return;
    case Qt::Key_Up:
    case Qt::Key_Left:
      scrollBar_->triggerAction(QAbstractSlider::SliderSingleStepSub);
      return;
    case Qt::Key_Down:
    case Qt::Key_Right:
      scrollBar_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      return;
    case Qt::Key_PageUp:
      scrollBar_->triggerAction(QAbstractSlider::SliderPageStepSub);
      return;
    case Qt::Key_PageDown:
      scrollBar_->triggerAction(QAbstractSlider::SliderPageStepAdd);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

// The wheel anywhere over the window turns the scroll bar.
void CReminderWindow::wheelEvent(QWheelEvent* event) { QCoreApplication::sendEvent(scrollBar_, event); }

// A press anywhere moves the window as its caption would. The window
// follows the pointer itself where it may place itself; Wayland lets only
// the compositor move a window.
void CReminderWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  if (QGuiApplication::platformName() == QLatin1String("wayland")) {
    if (QWindow* window = windowHandle(); window != nullptr && window->startSystemMove()) return;
  }
  dragging_ = true;
  dragFrom_ = event->globalPosition().toPoint() - pos();
}

void CReminderWindow::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) move(event->globalPosition().toPoint() - dragFrom_);
}

void CReminderWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragging_ = false;
}
