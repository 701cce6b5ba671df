// The screen's vertical resolution, which every pixel measure scales by.
#pragma once

namespace platform::ui {

// Dots per inch of the primary screen vertically, or the value a test set.
int ScreenDpiY();

// Pretends a resolution for its own lifetime and restores the previous one.
class ScopedScreenDpi final {
 public:
  explicit ScopedScreenDpi(int dpi);
  ~ScopedScreenDpi();
  ScopedScreenDpi(const ScopedScreenDpi&) = delete;
  ScopedScreenDpi& operator=(const ScopedScreenDpi&) = delete;

 private:
  int previous_;
};

}  // namespace platform::ui
