// A window's placement as the program keeps it in its profile: the show
// state, its flags and the normal (restored) rectangle, under six integer
// keys of one section.
#pragma once

#include <optional>
#include <string_view>

#include "platform/ui/geometry.h"

class QWidget;

// Show states and flags with the numbers the profile has always held.
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int WPF_RESTORETOMAXIMIZED = 0x0002;

struct WindowPlacement {
  int flags = 0;
  int showCmd = SW_SHOWNORMAL;
  platform::ui::Rect normal;  // left, top, right, bottom of the restored window
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The keys "flags", "showCmd", "x1", "y1", "x2", "y2", read in that order
// with -1 as the default; nothing when one is missing or holds -1.
std::optional<WindowPlacement> ReadPlacement(std::string_view section);
// Writes the six keys; a minimised window is stored as SW_SHOW, so that
// the next start does not open minimised.
void WritePlacement(std::string_view section, const WindowPlacement& placement);

// The placement of a top-level widget as it stands, and applying one to a
// widget before it is shown. The rectangle is the widget's own geometry;
// the window manager's frame lies around it. A placement saved on screens
// that are gone, larger or at another scale is fitted onto the screens
// connected now.
WindowPlacement GetWindowPlacement(const QWidget& window);
void SetWindowPlacement(QWidget& window, const WindowPlacement& placement);

// Moves and shrinks a top-level widget, with its frame, onto the available
// area of a screen connected now; one that lies on such an area stays.
void FitOntoScreens(QWidget& window);
// Gives a top-level widget that size centred on the primary screen's
// available area, fitted onto it.
void CentreOnScreen(QWidget& window, platform::ui::Size size);

// The size of a large (system) icon.
platform::ui::Size IconSize();
