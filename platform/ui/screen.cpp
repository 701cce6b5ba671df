// The screen resolution, from the primary screen unless a test pretends one.
#include "platform/ui/screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace platform::ui {

namespace {

constexpr int kDefaultDpi = 96;
int pretendedDpi = 0;  // 0: ask the screen

}  // namespace

int ScreenDpiY() {
  if (pretendedDpi > 0) {
    return pretendedDpi;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : kDefaultDpi;
}

ScopedScreenDpi::ScopedScreenDpi(int dpi) : previous_(pretendedDpi) { pretendedDpi = dpi; }

ScopedScreenDpi::~ScopedScreenDpi() { pretendedDpi = previous_; }

}  // namespace platform::ui
