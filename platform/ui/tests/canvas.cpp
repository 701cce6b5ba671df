// Test canvas over a QImage.
#include "platform/ui/tests/canvas.h"

#include <algorithm>

namespace platform::ui {

// int{} promotes each byte so that it prints as a number rather than as a character.
void PrintTo(const Rgb& c, std::ostream* os) { *os << "rgb(" << int{c.r} << ", " << int{c.g} << ", " << int{c.b} << ")"; }

void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

}  // namespace platform::ui

namespace platform::ui::testing {

namespace {

QImage WhiteImage(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

}  // namespace

// image_ is declared before dc_, so the image is filled white before the device context is built
// over it.
Canvas::Canvas(int width, int height) : image_(WhiteImage(width, height)), dc_(image_) {}

Rgb Canvas::At(int x, int y) {
  const QRgb v = Image().pixel(x, y);
  return {static_cast<std::uint8_t>(qRed(v)), static_cast<std::uint8_t>(qGreen(v)),
          static_cast<std::uint8_t>(qBlue(v))};
}

Rect Canvas::InkBounds() {
  const QImage& image = Image();
  // The bounds start inverted, so the first non-white pixel sets every edge; if no pixel is
  // non-white, the rectangle stays empty and Rect{} is returned.
  Rect ink{image.width(), image.height(), 0, 0};
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The mask drops the alpha byte and compares only the colour.
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        // Right and bottom are exclusive. For example, a single dark pixel at (3, 5) gives {3, 5,
        // 4, 6}.
        ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
      }
    }
  }
  return ink.IsEmpty() ? Rect{} : ink;
}

}  // namespace platform::ui::testing
