// Test canvas and clock.
#include "render.h"

namespace platform::ui {

// Lets gtest print an Rgb readably in failure messages; int{} makes each channel print as a number
// even where it is a character type.
void PrintTo(const Rgb& c, std::ostream* os) {
  *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")";
}

}  // namespace platform::ui

namespace views::testing {

namespace {

QImage WhiteImage(int width, int height, double scale) {
  // The image holds device pixels: the logical size times the scale, so 930 by 610 at scale 2
  // gives 1860 by 1220. The pixel ratio then lets painting and deviceIndependentSize work in
  // logical units.
  QImage image(static_cast<int>(width * scale), static_cast<int>(height * scale), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  return image;
}

}  // namespace

// image_ is declared before dc_, so it exists before the device context is built over it.
Canvas::Canvas(int width, int height, double scale) : image_(WhiteImage(width, height, scale)), dc_(image_) {}

platform::ui::Rect Canvas::Client() const {
  // Logical size, so a scaled canvas still reports its logical width and height.
  const QSize size = image_.deviceIndependentSize().toSize();
  return {0, 0, size.width(), size.height()};
}

platform::ui::Rgb Canvas::At(int x, int y) const {
  // Where GetPixel gives no value, the probe reads a fixed colour instead of throwing.
  return dc_.GetPixel(x, y).value_or(platform::ui::Rgb{1, 2, 3});
}

bool Canvas::Holds(const platform::ui::Rect& rect, platform::ui::Rgb color) const {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      if (At(x, y) == color) {
        return true;
      }
    }
  }
  return false;
}

// Noon of the given day; scope_ puts clock_ in force for as long as this object lives, and clock_
// is declared first so it exists when scope_ is built.
TodayIs::TodayIs(int year, int month, int day)
    : clock_({year, month, day, 12, 0, 0, 0, 0}), scope_(clock_) {}

}  // namespace views::testing
