// The hyperlink label: painted off-screen through the device context in the
// link colour, underlined, with the pointing hand over the text.
#include "controls/lintaro/lintaro_ctrl.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>

#include "common/memory_paint.h"
#include "controls/lintaro/lintaro_ids.h"
#include "platform/com/dispatch.h"
#include "platform/shell/url_opener.h"
#include "platform/ui/accessible.h"
#include "platform/ui/device_context.h"

namespace lintaro {

using platform::com::StoredValue;
using platform::ui::Rect;
using platform::ui::Rgb;

namespace {

// Text colours when the pointer is off and over the text; the hot colour also draws the focus
// frame.
constexpr Rgb kLink{0, 0, 204};
constexpr Rgb kHotLink{100, 100, 255};

// Only the exact words "Left" and "Right" pick those sides; any other text, the empty one
// included, centres.
Alignment ParseAlignment(const std::string& text) {
  if (text == "Left") return Alignment::Left;
  if (text == "Right") return Alignment::Right;
  return Alignment::Center;
}

}  // namespace

namespace {

// A link named by its words, described by its address, followed by press.
class CLintaroAccessible final : public platform::ui::PressableAccessible {
 public:
  // Name, description, a pressed state that is always false, and the press action, each read from
  // the live control so later changes of caption or address show through.
  explicit CLintaroAccessible(CLintaroCtrl* link)
      : PressableAccessible(link, QAccessible::Link,
                            {[link] { return QString::fromStdString(link->Caption()); },
                             [link] { return QString::fromStdString(link->Address()); }, [] { return false; },
                             [link] { link->Follow(); }}) {}
};

}  // namespace

// caption_ is set in the body, after address_ is initialised, because its default is the address:
// a site that stores only an address shows that address as the link's words.
CLintaroCtrl::CLintaroCtrl(const platform::com::ControlSite& site)
    : QWidget(site.parent),
      events_(site.events),
      controlId_(site.controlId),
      address_(StoredValue<std::string>(site.stored, kStoredAddress, "")),
      alignment_(ParseAlignment(StoredValue<std::string>(site.stored, kStoredAlignment, "Center"))) {
  caption_ = StoredValue<std::string>(site.stored, kStoredCaption, address_);
  ApplyFont(StoredValue<std::string>(site.stored, kStoredFontName, "Tahoma"),
            StoredValue<std::int32_t>(site.stored, kStoredFontHeight, 13));
  setObjectName(QString::number(site.controlId));
  setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted off-screen
  // Move events then arrive with no button held, which lets the hot state follow the pointer.
  setMouseTracking(true);
  // Reachable by Tab, so that Enter and Space in keyPressEvent can follow the link.
  setFocusPolicy(Qt::TabFocus);
  platform::ui::UseAccessibleInterface<CLintaroCtrl, CLintaroAccessible>();
  // The tool tip shows the address; SetAddress keeps it in step.
  setToolTip(QString::fromStdString(address_));
  const auto& r = site.rect;
  setGeometry(r.left, r.top, r.Width(), r.Height());
  show();
}

CLintaroCtrl::~CLintaroCtrl() = default;

// Rebuilds font_ only; SetFontHeight repaints after it, and the constructor needs no repaint.
void CLintaroCtrl::ApplyFont(const std::string& face, int height) {
  font_ = platform::ui::Font(platform::ui::FontSpec{face, height, platform::ui::kWeightNormal,
                                                    platform::ui::FontQuality::ClearType, true});
}

void CLintaroCtrl::SetCaption(const std::string& caption) {
  caption_ = caption;
  update();
}

// No repaint: the address is not drawn, only shown as the tool tip.
void CLintaroCtrl::SetAddress(const std::string& address) {
  address_ = address;
  setToolTip(QString::fromStdString(address_));
}

void CLintaroCtrl::SetFontHeight(int height) {
  if (height < 1 || height == font_.Height()) return;
  ApplyFont(font_.Spec().face, height);
  update();
}

// The caption's width and height in font_, each clipped to the widget, are placed as DrawText
// places the text: flush left, flush right or centred across, always centred down. A
// 200-pixel-wide label with 80 pixels of text gets left 0, 120 or 60.
Rect CLintaroCtrl::TextRect() const {
  const QFontMetrics metrics(font_.Qt());
  const int textWidth = std::min(metrics.horizontalAdvance(QString::fromStdString(caption_)), width());
  const int textHeight = std::min(metrics.height(), height());
  int left = (width() - textWidth) / 2;
  if (alignment_ == Alignment::Left) left = 0;
  if (alignment_ == Alignment::Right) left = width() - textWidth;
  const int top = (height() - textHeight) / 2;
  return {left, top, left + textWidth, top + textHeight};
}

void CLintaroCtrl::paintEvent(QPaintEvent*) {
  platform::ui::DeviceContext target(*this);
  // Drawing goes to paint's context; nothing reaches the window until Finish.
  CMemoryPaint paint(*this, target);
  platform::ui::DeviceContext& dc = paint.Dc();
  const QColor window = palette().color(QPalette::Window);
  // The whole widget is filled first, since opaque painting means Qt clears nothing.
  dc.FillSolidRect({0, 0, width(), height()}, Rgb{static_cast<std::uint8_t>(window.red()),
                                                   static_cast<std::uint8_t>(window.green()),
                                                   static_cast<std::uint8_t>(window.blue())});
  dc.Select(font_);
  dc.SetBkMode(platform::ui::BkMode::Transparent);
  dc.SetTextColor(hot_ ? kHotLink : kLink);
  // NoPrefix draws a "&" in the caption as a character rather than taking it as a mnemonic mark.
  unsigned format = platform::ui::dt::VCenter | platform::ui::dt::SingleLine | platform::ui::dt::NoPrefix;
  if (alignment_ == Alignment::Center) format |= platform::ui::dt::Center;
  if (alignment_ == Alignment::Right) format |= platform::ui::dt::Right;
  dc.DrawText(caption_, Rect{0, 0, width(), height()}, format);
  if (hasFocus()) {
    // A dotted focus frame is not among the context's pens; one pixel of
    // the link colour round the text does.
    const Rect text = TextRect();
    dc.Select(platform::ui::Pen::Solid(kHotLink));
    dc.Select(platform::ui::Brush::Null());
    // One pixel outside the text rect, clamped to the widget so the frame stays visible when the
    // text fills it.
    dc.Rectangle({std::max(0, text.left - 1), std::max(0, text.top - 1), std::min(width(), text.right + 1),
                  std::min(height(), text.bottom + 1)});
  }
  paint.Finish();
}

// Returns early when unchanged, so moves within the text neither reset the cursor nor repaint.
void CLintaroCtrl::SetHot(bool hot) {
  if (hot == hot_) return;
  hot_ = hot;
  setCursor(hot ? Qt::PointingHandCursor : Qt::ArrowCursor);
  update();
}

void CLintaroCtrl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Only the text rect is hot, not the whole label.
  SetHot(TextRect().Contains({p.x(), p.y()}));
}

void CLintaroCtrl::leaveEvent(QEvent*) { SetHot(false); }

void CLintaroCtrl::mousePressEvent(QMouseEvent* event) {
  // A press arms the link only with the left button over the text.
  pressed_ = event->button() == Qt::LeftButton && hot_;
}

void CLintaroCtrl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Following needs an armed press and a left release over the text, so dragging off the text
  // before releasing cancels.
  const bool follow = pressed_ && event->button() == Qt::LeftButton && TextRect().Contains({p.x(), p.y()});
  // Cleared either way, so a later release without its own press does nothing.
  pressed_ = false;
  if (follow) Follow();
}

void CLintaroCtrl::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    Follow();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CLintaroCtrl::Follow() {
  // An empty address opens nothing but still fires Click to the host.
  if (!address_.empty()) platform::shell::OpenUrl(address_);
  if (events_) events_->OnControlEvent(controlId_, DISPID_Click);
}

}  // namespace lintaro
