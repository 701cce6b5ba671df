// A white fixed-format image with a device context over it, for tests that
// draw and then probe pixels.
#pragma once

#include <QImage>
#include <ostream>

#include "platform/ui/colors.h"
#include "platform/ui/device_context.h"
#include "platform/ui/geometry.h"

namespace platform::ui {

// Readable failure messages.
void PrintTo(const Rgb& c, std::ostream* os);
void PrintTo(const Rect& r, std::ostream* os);

}  // namespace platform::ui

namespace platform::ui::testing {

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 160, 0};
inline constexpr Rgb kBlue{0, 0, 255};

class Canvas final {
 public:
  Canvas(int width, int height);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  DeviceContext& Dc() { return dc_; }
  // Readable while drawing goes on: the raster engine draws at once.
  const QImage& Image() const { return image_; }
  Rgb At(int x, int y);
  // The smallest rectangle holding every pixel that is not white; empty
  // when there is none.
  Rect InkBounds();

 private:
  QImage image_;
  DeviceContext dc_;
};

}  // namespace platform::ui::testing
