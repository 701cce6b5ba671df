// Bitmaps are images in the raster engine's fastest opaque format.
#include "platform/ui/bitmap.h"

#include <QImage>

namespace platform::ui {

Bitmap::Bitmap() : image_(std::make_unique<QImage>()) {}

Bitmap::Bitmap(int width, int height)
    : image_(width > 0 && height > 0 ? std::make_unique<QImage>(width, height, QImage::Format_RGB32)
                                     : std::make_unique<QImage>()) {
  image_->fill(Qt::black);
}

Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&& other) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept = default;

bool Bitmap::IsNull() const { return !image_ || image_->isNull(); }

Size Bitmap::GetSize() const { return IsNull() ? Size{} : Size{image_->width(), image_->height()}; }

QImage& Bitmap::Image() { return *image_; }

const QImage& Bitmap::Image() const { return *image_; }

}  // namespace platform::ui
