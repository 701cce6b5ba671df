// Window placement in the profile and on the screen.
#include "common/window_placement.h"

#include <QApplication>
#include <QRect>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "common/placement_fit.h"
#include "platform/profile/profile.h"

namespace {

constexpr int kMissing = -1;
constexpr std::array<const char*, 6> kKeys = {"flags", "showCmd", "x1", "y1", "x2", "y2"};

platform::ui::Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The window manager's frame is known only once the window has been shown;
// before, the style's caption and border stand in for it, so that a window
// as tall as the screen keeps its caption on it. Window managers differ in
// where a new window's frame goes: around the rectangle asked for, or from
// its top-left corner on (openbox); room is kept for either.
FrameMargins FrameAround(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  if (outer != inner) {
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
  }
  if (window.windowFlags() & Qt::FramelessWindowHint) return {};
  const QStyle* style = window.style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
  const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return {border, caption + border, 2 * border, caption + 2 * border};
}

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
  FitOntoScreens(window);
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

void FitOntoScreens(QWidget& window) {
  std::vector<platform::ui::Rect> areas;
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary != nullptr) areas.push_back(ToRect(primary->availableGeometry()));
  for (const QScreen* screen : QGuiApplication::screens()) {
    if (screen != primary) areas.push_back(ToRect(screen->availableGeometry()));
  }
  const QRect now = window.geometry();
  const platform::ui::Rect fitted = FitOntoScreens(ToRect(now), areas, FrameAround(window));
  const QRect to(fitted.left, fitted.top, fitted.Width(), fitted.Height());
  if (to != now) window.setGeometry(to);
}

void CentreOnScreen(QWidget& window, platform::ui::Size size) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, size.cx, size.cy);
  window.setGeometry(area.left() + (area.width() - size.cx) / 2, area.top() + (area.height() - size.cy) / 2, size.cx,
                     size.cy);
  FitOntoScreens(window);
}

platform::ui::Size IconSize() {
  const int size = QApplication::style()->pixelMetric(QStyle::PM_LargeIconSize);
  return {size, size};
}
