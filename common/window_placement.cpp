// Window placement in the profile and on the screen.
#include "common/window_placement.h"

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <array>

#include "platform/profile/profile.h"

namespace {

constexpr int kMissing = -1;
constexpr std::array<const char*, 6> kKeys = {"flags", "showCmd", "x1", "y1", "x2", "y2"};

}  // namespace

std::optional<WindowPlacement> ReadPlacement(std::string_view section) {
  std::array<int, 6> values{};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    values[i] = platform::profile::GetProfileInt(section, kKeys[i], kMissing);
    if (values[i] == kMissing) {
      return std::nullopt;
    }
  }
  return WindowPlacement{values[0], values[1], {values[2], values[3], values[4], values[5]}};
}

void WritePlacement(std::string_view section, const WindowPlacement& placement) {
  const int showCmd = placement.showCmd == SW_SHOWMINIMIZED ? SW_SHOW : placement.showCmd;
  const std::array<int, 6> values = {placement.flags,       showCmd,
                                     placement.normal.left, placement.normal.top,
                                     placement.normal.right, placement.normal.bottom};
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    platform::profile::WriteProfileInt(section, kKeys[i], values[i]);
  }
}

WindowPlacement PullOntoScreen(WindowPlacement placement, platform::ui::Size screen, platform::ui::Size icon) {
  if (placement.normal.left >= screen.cx - icon.cx) {
    placement.normal.left = screen.cx - icon.cx;
  }
  if (placement.normal.top >= screen.cy - icon.cy) {
    placement.normal.top = screen.cy - icon.cy;
  }
  return placement;
}

WindowPlacement GetWindowPlacement(const QWidget& window) {
  WindowPlacement placement;
  const Qt::WindowStates state = window.windowState();
  if (state & Qt::WindowMinimized) {
    placement.showCmd = SW_SHOWMINIMIZED;
    if (state & Qt::WindowMaximized) {
      placement.flags = WPF_RESTORETOMAXIMIZED;
    }
  } else if (state & Qt::WindowMaximized) {
    placement.showCmd = SW_SHOWMAXIMIZED;
  }
  const QRect normal = window.normalGeometry();
  placement.normal = {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
  return placement;
}

// The window keeps the size the platform allows: a rectangle whose left edge
// was pulled past its right edge gets the window's smallest size.
void SetWindowPlacement(QWidget& window, const WindowPlacement& placement) {
  const platform::ui::Rect& r = placement.normal;
  const QSize smallest = window.minimumSizeHint().expandedTo(window.minimumSize());
  window.setGeometry(r.left, r.top, std::max(r.Width(), smallest.width()), std::max(r.Height(), smallest.height()));
  Qt::WindowStates state = Qt::WindowNoState;
  switch (placement.showCmd) {
    case SW_SHOWMAXIMIZED:
      state = Qt::WindowMaximized;
      break;
    case SW_SHOWMINIMIZED:
      state = Qt::WindowMinimized;
      if (placement.flags & WPF_RESTORETOMAXIMIZED) {
        state |= Qt::WindowMaximized;
      }
      break;
    default:
      break;
  }
  window.setWindowState(state);
}

platform::ui::Size ScreenSize() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return {};
  }
  const QRect geometry = screen->geometry();
  return {geometry.width(), geometry.height()};
}

platform::ui::Size IconSize() {
  const int size = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
  return {size, size};
}
