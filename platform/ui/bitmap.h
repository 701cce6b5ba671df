// Off-screen bitmaps to draw into through a device context.
#pragma once

#include <memory>

#include "platform/ui/geometry.h"

class QImage;

namespace platform::ui {

class Bitmap final {
 public:
  Bitmap();  // null
  // Starts black; callers fill the background first.
  Bitmap(int width, int height);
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
