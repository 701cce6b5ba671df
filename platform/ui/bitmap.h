// Off-screen bitmaps to draw into through a device context.
#pragma once

#include <memory>

#include "platform/ui/geometry.h"

class QImage;

namespace platform::ui {

class Bitmap final {
 public:
  Bitmap();  // null
  // Starts black; callers fill the background first. The size is logical;
  // a scale above 1 gives it that many device pixels per logical one.
  Bitmap(int width, int height, double scale = 1.0);
  ~Bitmap();
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  bool IsNull() const;
  Size GetSize() const;

  QImage& Image();
  const QImage& Image() const;

 private:
  std::unique_ptr<QImage> image_;
};

}  // namespace platform::ui
