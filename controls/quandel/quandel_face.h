// The button's face: background, frame by state and one of the built-in
// images, drawn into any device context.
#pragma once

#include <string_view>

#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class Font;
}

namespace quandel {

enum class FaceState { Normal = 0, Hover = 1, Pressed = 2 };

inline constexpr platform::ui::Rgb kAccent{100, 100, 255};
inline constexpr platform::ui::Pen kFramePen = platform::ui::Pen::Solid(kAccent, 1);
inline constexpr platform::ui::Pen kSmallChevronPen = platform::ui::Pen::Solid(kAccent, 2);
inline constexpr platform::ui::Pen kLargeChevronPen{platform::ui::PenStyle::Solid, 3, kAccent,
                                                    platform::ui::PenCap::Flat, platform::ui::PenJoin::Bevel};

// Arm length and pen of a chevron in an image area h pixels high.
struct ChevronMetrics {
  int arm = 0;
  const platform::ui::Pen* pen = nullptr;
};
ChevronMetrics ChevronFor(int h);

// Where the image goes: the bounds less one pixel all round, pushed one
// pixel down and right while pressed.
platform::ui::Rect ImageArea(const platform::ui::Rect& bounds, FaceState state);

void PaintFace(platform::ui::DeviceContext& dc, const platform::ui::Rect& bounds, FaceState state,
               std::string_view image, const platform::ui::Font& textFont);

}  // namespace quandel
