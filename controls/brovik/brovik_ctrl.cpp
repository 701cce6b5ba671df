// The push button's window: painting off-screen through the device context,
// and the mouse.
#include "controls/brovik/brovik_ctrl.h"

#include <QEnterEvent>
#include <QMouseEvent>

#include "common/memory_paint.h"
#include "controls/brovik/brovik_ids.h"
#include "controls/brovik/brovik_pictures.h"
#include "platform/com/dispatch.h"
#include "platform/ui/accessible.h"
#include "platform/ui/device_context.h"

namespace brovik {

using platform::com::StoredValue;
using platform::ui::Brush;
using platform::ui::Pen;
using platform::ui::Rect;
using platform::ui::Rgb;
using platform::ui::SysColor;

namespace {

// The frame of the hover, pressed and "on" looks, and the fill of "on".
constexpr Rgb kFrame{100, 100, 255};
// When the button is on, this replaces the back colour altogether, whatever BackColor holds.
constexpr Rgb kOnFill{214, 214, 255};
// Room around the picture and between picture and caption.
constexpr int kMargin = 4;

// Each channel 40 darker, as the face colour taken as a number less 0x282828.
Rgb Darker(Rgb c) { return platform::ui::FromColorRef(platform::ui::ToColorRef(c) - 0x282828u); }

// Lambdas holding the button pointer read the caption without its mnemonic, the tool tip and
// whether the face is pressed, so each query sees current values. The action calls Press.
class CBrovikAccessible final : public platform::ui::PressableAccessible {
 public:
  explicit CBrovikAccessible(CBrovikCtrl* button)
      : PressableAccessible(
            button, QAccessible::Button,
            {[button] { return platform::ui::WithoutMnemonic(QString::fromStdString(button->Caption())); },
             [button] { return QString::fromStdString(button->ToolTipText()); },
             [button] { return button->CurrentFace() == brovik::Face::Pressed; }, [button] { button->Press(); }}) {}
};

}  // namespace

Rgb ToRgb(platform::com::Color color) {
  // High bit clear: the low 24 bits are the colour itself. Otherwise only the low byte counts, so
  // 0x80000008 gives the window text colour, and any unlisted index, such as 0x80000000, gives the
  // button face colour.
  if ((color.value & 0x80000000u) == 0) return platform::ui::FromColorRef(color.value & 0x00FFFFFFu);
  switch (color.value & 0xFFu) {
    case 5: return platform::ui::GetSysColor(SysColor::Window);
    case 8: return platform::ui::GetSysColor(SysColor::WindowText);
    case 13: return platform::ui::GetSysColor(SysColor::Highlight);
    case 14: return platform::ui::GetSysColor(SysColor::HighlightText);
    case 17: return platform::ui::GetSysColor(SysColor::GrayText);
    case 18: return platform::ui::GetSysColor(SysColor::ButtonText);
    default: return platform::ui::GetSysColor(SysColor::ButtonFace);
  }
}

// Each stored property falls back to a default when absent: empty caption and picture, off, the
// button face back colour and 13-high Tahoma. The widget is placed at the site's rectangle and
// shown at once.
CBrovikCtrl::CBrovikCtrl(const platform::com::ControlSite& site)
    : QWidget(site.parent),
      events_(site.events),
      controlId_(site.controlId),
      caption_(StoredValue<std::string>(site.stored, kStoredCaption, "")),
      picture_(StoredValue<std::string>(site.stored, kStoredPicture, "")),
      on_(StoredValue<bool>(site.stored, kStoredOn, false)),
      backColor_(StoredValue<platform::com::Color>(site.stored, kStoredBackColor, kButtonFace)),
      font_(platform::ui::FontSpec{StoredValue<std::string>(site.stored, kStoredFontName, "Tahoma"),
                                   StoredValue<std::int32_t>(site.stored, kStoredFontHeight, 13),
                                   platform::ui::kWeightNormal, platform::ui::FontQuality::ClearType}) {
  setObjectName(QString::number(site.controlId));
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted off-screen
  setFocusPolicy(Qt::NoFocus);
  platform::ui::UseAccessibleInterface<CBrovikCtrl, CBrovikAccessible>();
  // Going through the setter keeps toolTip_ and Qt's tool tip in step.
  SetToolTipText(StoredValue<std::string>(site.stored, kStoredToolTipText, ""));
  const auto& r = site.rect;
  setGeometry(r.left, r.top, r.Width(), r.Height());
  show();
}

CBrovikCtrl::~CBrovikCtrl() = default;

void CBrovikCtrl::SetCaption(const std::string& caption) {
  caption_ = caption;
  // sizeHint depends on the caption, so layouts are told to ask again before the repaint.
  updateGeometry();
  update();
}

void CBrovikCtrl::SetPicture(const std::string& picture) {
  picture_ = picture;
  updateGeometry();
  update();
}

void CBrovikCtrl::SetToolTipText(const std::string& text) {
  toolTip_ = text;
  setToolTip(QString::fromStdString(text));
}

void CBrovikCtrl::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  update();
}

void CBrovikCtrl::SetBackColor(platform::com::Color color) {
  backColor_ = color;
  update();
}

QSize CBrovikCtrl::sizeHint() const {
  // Measured as paintEvent draws it, so the mnemonic's "&" takes no room.
  platform::ui::DeviceContext measure;
  measure.Select(font_);
  Rect text{0, 0, 0, 0};
  // CalcRect only measures, leaving text as the caption's extent from {0, 0}; an empty caption
  // leaves it 0 x 0.
  if (!caption_.empty()) measure.DrawText(caption_, text, platform::ui::dt::SingleLine | platform::ui::dt::CalcRect);
  const bool picture = IsPicture(picture_);
  int width = kMargin + text.Width() + kMargin;
  if (picture) width += kPictureSize + (caption_.empty() ? 0 : kMargin);
  // One more pixel for the pressed look's shift.
  const int height = std::max(picture ? kPictureSize : 0, text.Height()) + 2 * kMargin;
  // With neither caption nor picture this gives 4 + 4 + 1 = 9 by 0 + 8 + 1 = 9. A caption 50 wide
  // and 15 high, with no picture, gives 59 by 24.
  return {width + 1, height + 1};
}

// Equal to the preferred size, so layouts do not squeeze the button below its caption and picture.
QSize CBrovikCtrl::minimumSizeHint() const { return sizeHint(); }

Face CBrovikCtrl::CurrentFace() const {
  // A press dragged off the button keeps the hover look rather than the normal one, since pressed_
  // alone is enough for Hover.
  if (pressed_ && pressInside_) return Face::Pressed;
  if (hover_ || pressed_) return Face::Hover;
  return Face::Normal;
}

void CBrovikCtrl::paintEvent(QPaintEvent*) {
  platform::ui::DeviceContext target(*this);
  CMemoryPaint paint(*this, target);
  platform::ui::DeviceContext& dc = paint.Dc();
  const Rect bounds{0, 0, width(), height()};
  const Face face = CurrentFace();
  const Rgb back = on_ ? kOnFill : ToRgb(backColor_);

  dc.FillSolidRect(bounds, back);
  // Pressed: a frame and a fill 40 darker per channel than the back. Hover or on: a frame only,
  // with the null brush leaving the back fill showing.
  if (face == Face::Pressed) {
    dc.Select(Pen::Solid(kFrame));
    dc.Select(Brush::Solid(Darker(back)));
    dc.RoundRect(bounds, 6, 6);
  } else if (face == Face::Hover || on_) {
    dc.Select(Pen::Solid(kFrame));
    dc.Select(Brush::Null());
    dc.RoundRect(bounds, 6, 6);
  }

  // Picture at the left and caption after it; a picture alone is centred.
  const Rect inner = face == Face::Pressed ? bounds.Offset(1, 1) : bounds;
  // Centred vertically in inner, which the pressed look shifts one pixel right and down.
  const int pictureTop = inner.top + (inner.Height() - kPictureSize) / 2;
  int textLeft = inner.left + kMargin;
  if (IsPicture(picture_)) {
    // With no caption the picture is centred horizontally too. Otherwise it sits one margin in
    // from the left, and the text starts one margin after it.
    const int pictureLeft = caption_.empty() ? inner.left + (inner.Width() - kPictureSize) / 2 : inner.left + kMargin;
    DrawPicture(dc, picture_, {pictureLeft, pictureTop});
    textLeft = pictureLeft + kPictureSize + kMargin;
  }
  if (!caption_.empty()) {
    dc.Select(font_);
    dc.SetBkMode(platform::ui::BkMode::Transparent);
    // Transparent mode keeps the fill behind the text; a disabled button draws its caption in the
    // grey text colour.
    dc.SetTextColor(platform::ui::GetSysColor(isEnabled() ? SysColor::ButtonText : SysColor::GrayText));
    // Without NoPrefix, "&S" underlines the S.
    dc.DrawText(caption_, Rect{textLeft, inner.top, inner.right - kMargin, inner.bottom},
                platform::ui::dt::Left | platform::ui::dt::VCenter | platform::ui::dt::SingleLine);
  }
  // Nothing drawn above reaches the widget until this call.
  paint.Finish();
}

void CBrovikCtrl::enterEvent(QEnterEvent*) {
  hover_ = true;
  update();
}

void CBrovikCtrl::leaveEvent(QEvent*) {
  hover_ = false;
  update();
}

void CBrovikCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  pressInside_ = true;
  update();
}

void CBrovikCtrl::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const bool inside = rect().contains(event->position().toPoint());
  // Only a crossing of the button's edge changes state and repaints. hover_ follows, so the face
  // switches between Pressed and Hover.
  if (inside == pressInside_) return;
  pressInside_ = inside;
  hover_ = inside;
  update();
}

void CBrovikCtrl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  // A release outside the button ends the press without a click. The state is reset first so the
  // repaint shows the released face.
  const bool click = rect().contains(event->position().toPoint());
  pressed_ = false;
  pressInside_ = false;
  hover_ = click;
  update();
  // The host's command may close its window; nothing of ours is touched after.
  if (click) Press();
}

void CBrovikCtrl::Press() {
  // The accessible action and a mouse click both end here; without an event sink nothing happens.
  if (events_) events_->OnControlEvent(controlId_, DISPID_Click);
}

}  // namespace brovik
