// The toolbar button control's window: properties, face state, mouse and
// the click events.
#include "controls/quandel/quandel_ctrl.h"

#include <QHelpEvent>
#include <QMouseEvent>

#include "common/memory_paint.h"
#include "controls/quandel/quandel_ids.h"
#include "platform/ui/accessible.h"
#include "platform/ui/device_context.h"

using platform::com::ComError;
using platform::com::PropertyBag;

namespace quandel {

namespace {

constexpr int kInitialFontHeight = 13;

// Every size uses the same face, weight and ClearType quality; only the height changes.
platform::ui::Font TextFont(int height) {
  return platform::ui::Font(
      {"Tahoma", height, platform::ui::kWeightThin, platform::ui::FontQuality::ClearType, false});
}

// A missing name gives the fallback; a value of another type throws ComError with E_FAIL rather
// than being converted.
template <typename T>
T Stored(const PropertyBag& bag, const char* name, T fallback) {
  const auto it = bag.find(name);
  if (it == bag.end()) return fallback;
  if (const T* value = std::get_if<T>(&it->second)) return *value;
  throw ComError(platform::com::E_FAIL, std::string("stored property of the wrong type: ") + name);
}

// What the picture says, for a button without a name from its host.
QString PictureWord(const std::string& image) {
  if (image == kImageLeftArrow) return QStringLiteral("Back");
  if (image == kImageRightArrow) return QStringLiteral("Next");
  if (image == kImageToday) return QStringLiteral("Today");
  // Any other picture gives an empty string.
  return {};
}

class CQuandelAccessible final : public platform::ui::PressableAccessible {
 public:
  // Each callback reads the button when called, so the accessible answers follow later property
  // and state changes; the press callback fires Click.
  explicit CQuandelAccessible(CQuandelCtrl* button)
      : PressableAccessible(button, QAccessible::Button,
                            {[button] { return PictureWord(button->GraphicImage()); },
                             [button] { return QString::fromStdString(button->ToolTipText()); },
                             [button] { return button->State() == FaceState::Pressed; },
                             [button] { button->Press(); }}) {}
};

}  // namespace

StoredProperties StoredProperties::FromBag(const PropertyBag& bag) {
  StoredProperties p;
  // A default-constructed StoredProperties supplies each fallback, so absent entries keep the
  // defaults.
  p.showToolTip = Stored(bag, "ShowToolTip", p.showToolTip);
  p.toolTipText = Stored(bag, "ToolTipText", p.toolTipText);
  p.graphicImage = Stored(bag, "GraphicImage", p.graphicImage);
  return p;
}

CQuandelCtrl::CQuandelCtrl(const platform::com::ControlSite& site, const StoredProperties& stored)
    : QWidget(site.parent),
      controlId_(site.controlId),
      events_(site.events),
      graphicImage_(stored.graphicImage),
      showToolTip_(stored.showToolTip),
      toolTipText_(stored.toolTipText),
      font_(TextFont(kInitialFontHeight)),
      toolTip_(*this, stored.toolTipText, stored.showToolTip) {
  // The control id, as decimal text, becomes the widget's object name.
  setObjectName(QString::number(site.controlId));
  // Every pixel is painted from the off-screen picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking lets moves without a button held reach mouseMoveEvent, which sets the hover face.
  setMouseTracking(true);
  setGeometry(site.rect.left, site.rect.top, site.rect.Width(), site.rect.Height());
  platform::ui::UseAccessibleInterface<CQuandelCtrl, CQuandelAccessible>();
  show();
}

CQuandelCtrl::~CQuandelCtrl() = default;

void CQuandelCtrl::SetGraphicImage(std::string image) {
  graphicImage_ = std::move(image);
  update();
}

// Each tooltip setter passes the new value to the tooltip helper as well as storing it.
void CQuandelCtrl::SetShowToolTip(bool show) {
  showToolTip_ = show;
  toolTip_.Activate(show);
}

void CQuandelCtrl::SetToolTipText(std::string text) {
  toolTipText_ = std::move(text);
  toolTip_.SetText(toolTipText_);
}

void CQuandelCtrl::SetFontSize(int height) {
  // An unchanged height neither rebuilds the font nor repaints.
  if (height == font_.Height()) return;
  font_ = TextFont(height);
  update();
}

bool CQuandelCtrl::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    // The event counts as handled either way, so QWidget's own tooltip never shows; when the
    // helper shows nothing the event is marked ignored.
    if (!toolTip_.Show(*static_cast<QHelpEvent*>(e))) e->ignore();
    return true;
  }
  return QWidget::event(e);
}

void CQuandelCtrl::paintEvent(QPaintEvent*) {
  platform::ui::DeviceContext target(*this);
  // The face is painted into an off-screen picture covering the whole widget and copied out by
  // Finish.
  CMemoryPaint paint({0, 0, width(), height()}, target);
  PaintFace(paint.Dc(), paint.Covered(), state_, graphicImage_, font_);
  paint.Finish();
}

void CQuandelCtrl::mouseMoveEvent(QMouseEvent* e) {
  // While the left button holds a Pressed face, moves keep it pressed; otherwise the first move
  // sets Hover and later moves do nothing.
  const bool holdingPressed = (e->buttons() & Qt::LeftButton) && state_ == FaceState::Pressed;
  if (!holdingPressed && state_ != FaceState::Hover) SetState(FaceState::Hover);
}

void CQuandelCtrl::leaveEvent(QEvent*) { SetState(FaceState::Normal); }

void CQuandelCtrl::mousePressEvent(QMouseEvent* e) {
  // Records each button pressed on the control so its release can be matched.
  armed_ |= e->button();
  if (e->button() == Qt::LeftButton) SetState(FaceState::Pressed);
}

void CQuandelCtrl::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) SetState(FaceState::Hover);
  const bool armed = armed_.testFlag(e->button());
  armed_.setFlag(e->button(), false);
  // A click fires only for an armed button released inside the widget: press, drag out and release
  // gives no Click. Any button can click, not only the left.
  if (armed && rect().contains(e->position().toPoint())) Fire(DISPID_Click);
}

void CQuandelCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
  // Clearing the arm means the following release fires no Click, so a double click yields Click
  // from the first press and release, then DblClick.
  if (e->button() == Qt::LeftButton) SetState(FaceState::Pressed);
  // The release that ends a double-click is no click of its own.
  armed_.setFlag(e->button(), false);
  Fire(DISPID_DblClick);
}

// Fires Click directly, without touching the face state or the armed buttons.
void CQuandelCtrl::Press() { Fire(DISPID_Click); }

void CQuandelCtrl::SetState(FaceState state) {
  state_ = state;
  update();
}

void CQuandelCtrl::Fire(platform::com::DispId event) {
  // Without an event sink the event is dropped.
  if (events_ != nullptr) events_->OnControlEvent(controlId_, event);
}

}  // namespace quandel
