// The button's pictures, drawn with the device context into a 16 x 16 cell.
#pragma once

#include <string_view>

#include "platform/ui/device_context.h"

namespace brovik {

inline constexpr int kPictureSize = 16;

bool IsPicture(std::string_view name);
// Draws the named picture with its top-left corner at `at`; nothing for an
// unknown name. Leaves the context's pen and brush as they were.
void DrawPicture(platform::ui::DeviceContext& dc, std::string_view name, platform::ui::Point at);

}  // namespace brovik
