// Drawing of the button's face.
#include "controls/quandel/quandel_face.h"

#include <array>

#include "controls/quandel/quandel_ids.h"
#include "platform/ui/font.h"

using platform::ui::Brush;
using platform::ui::DeviceContext;
using platform::ui::Point;
using platform::ui::Rect;

namespace quandel {

namespace {

// Width and height of the ellipse that rounds the frame's corners; the same value goes to
// RoundRect for both.
constexpr int kCornerEllipse = 6;
// Subtracted from the face colour as one number, not channel by channel.
constexpr std::uint32_t kPressedDarkening = 0x282828;

// Normal draws no frame, so only PaintFace's fill shows. Hover outlines the bounds with the accent
// pen and a null brush, which keeps the inside in the face colour. Pressed fills the inside with
// the face colour less kPressedDarkening. The old brush and pen are put back in the reverse order
// of selection.
void DrawFrame(DeviceContext& dc, const Rect& bounds, FaceState state) {
  if (state == FaceState::Normal) return;
  const platform::ui::Rgb face = platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace);
  const Brush brush = state == FaceState::Pressed
                          ? Brush::Solid(platform::ui::FromColorRef(platform::ui::ToColorRef(face) - kPressedDarkening))
                          : Brush::Null();
  const auto oldPen = dc.Select(kFramePen);
  const auto oldBrush = dc.Select(brush);
  dc.RoundRect(bounds, kCornerEllipse, kCornerEllipse);
  dc.Select(oldBrush);
  dc.Select(oldPen);
}

void DrawChevron(DeviceContext& dc, const Rect& area, bool pointsRight) {
  // The arm comes from the image area's height, which is the control's height less two; a 20-pixel
  // control gives ChevronFor(18), an arm of 4.
  const ChevronMetrics m = ChevronFor(area.Height());
  const int cx = area.left + (area.right - area.left) / 2;
  const int cy = area.top + (area.bottom - area.top) / 2;
  // x0 is the open end, half an arm behind the centre, and the tip is one arm ahead of it, so the
  // figure straddles cx. An area from 1 to 39 gives cx 20. A right-pointing arm of 4 then gives x0
  // 18, tip 22 and the points (18,cy-4), (22,cy), (18,cy+4).
  const int x0 = pointsRight ? cx - m.arm / 2 : cx + m.arm / 2;
  const int tip = pointsRight ? x0 + m.arm : x0 - m.arm;
  const std::array<Point, 3> path{{{x0, cy - m.arm}, {tip, cy}, {x0, cy + m.arm}}};
  const auto oldPen = dc.Select(*m.pen);
  dc.Polyline(path);
  dc.Select(oldPen);
}

void DrawToday(DeviceContext& dc, const Rect& area, const platform::ui::Font& font) {
  // The transparent background lets only the glyphs cover the face. The text colour and font are
  // set to the accent and the given font, then put back after the single centred line is drawn.
  const auto oldMode = dc.SetBkMode(platform::ui::BkMode::Transparent);
  const auto oldColor = dc.SetTextColor(kAccent);
  const auto* oldFont = dc.Select(font);
  namespace dt = platform::ui::dt;
  dc.DrawText(kImageToday, area, dt::Center | dt::VCenter | dt::SingleLine);
  dc.Select(oldFont);
  dc.SetTextColor(oldColor);
  dc.SetBkMode(oldMode);
}

}  // namespace

// Heights up to 11 scale the arm to a third of the height. Taller areas step through fixed arms,
// and only areas over 24 pixels get the 3-pixel pen. For example, h 14 gives 3, h 15 gives 4, h 24
// gives 5 and h 25 gives 6 with the large pen.
ChevronMetrics ChevronFor(int h) {
  if (h <= 11) return {h / 3, &kSmallChevronPen};
  if (h <= 14) return {3, &kSmallChevronPen};
  if (h <= 20) return {4, &kSmallChevronPen};
  if (h <= 24) return {5, &kSmallChevronPen};
  return {6, &kLargeChevronPen};
}

// For bounds (0,0,40,20) while pressed, the area is (1,1,39,19) moved to (2,2,40,20).
Rect ImageArea(const Rect& bounds, FaceState state) {
  const int shift = state == FaceState::Pressed ? 1 : 0;
  return bounds.Deflated(1, 1).Offset(shift, shift);
}

// The steps run in this order: fill, frame, image, so the frame and image lie over the fill. The
// image name must match exactly, so a name in another case or with a trailing space draws nothing.
void PaintFace(DeviceContext& dc, const Rect& bounds, FaceState state, std::string_view image,
               const platform::ui::Font& textFont) {
  dc.FillSolidRect(bounds, platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace));
  DrawFrame(dc, bounds, state);
  const Rect area = ImageArea(bounds, state);
  if (image == kImageLeftArrow) {
    DrawChevron(dc, area, false);
  } else if (image == kImageRightArrow) {
    DrawChevron(dc, area, true);
  } else if (image == kImageToday) {
    DrawToday(dc, area, textFont);
  }
}

}  // namespace quandel
