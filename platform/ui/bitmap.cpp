// Bitmaps are images in the raster engine's fastest opaque format.
#include "platform/ui/bitmap.h"

#include <QImage>
#include <QtMath>

namespace platform::ui {

// A default bitmap holds a null image, as does a moved-from one, since a moved std::unique_ptr is
// left empty; IsNull covers both.
Bitmap::Bitmap() : image_(std::make_unique<QImage>()) {}

// Device pixels round up: 101 by 50 logical at scale 1.5 gives 152 by 75. A width or height of
// zero or less gives a null image.
Bitmap::Bitmap(int width, int height, double scale)
    : image_(width > 0 && height > 0 ? std::make_unique<QImage>(qCeil(width * scale), qCeil(height * scale),
                                                                 QImage::Format_RGB32)
                                     : std::make_unique<QImage>()) {
  image_->setDevicePixelRatio(scale);
  image_->fill(Qt::black);
}

Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&& other) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept = default;

bool Bitmap::IsNull() const { return !image_ || image_->isNull(); }

Size Bitmap::GetSize() const {
  if (IsNull()) return {};
  // The device pixel size divided by the scale and rounded: 152 at 1.5 is about 101.3, read back
  // as 101.
  const QSize size = image_->deviceIndependentSize().toSize();
  return {size.width(), size.height()};
}

QImage& Bitmap::Image() { return *image_; }

const QImage& Bitmap::Image() const { return *image_; }

}  // namespace platform::ui
