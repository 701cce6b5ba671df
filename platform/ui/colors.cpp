// Desktop colours from the application palette.
#include "platform/ui/colors.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace platform::ui {

namespace {

QPalette::ColorRole RoleOf(SysColor which) {
  switch (which) {
    case SysColor::ButtonFace:
      return QPalette::Button;
    case SysColor::ButtonText:
      return QPalette::ButtonText;
    case SysColor::Highlight:
      return QPalette::Highlight;
    case SysColor::HighlightText:
      return QPalette::HighlightedText;
    case SysColor::GrayText:
      return QPalette::PlaceholderText;
    case SysColor::Window:
      return QPalette::Base;
    case SysColor::WindowText:
      return QPalette::Text;
  }
  return QPalette::Window;
}

}  // namespace

Rgb GetSysColor(SysColor which) {
  // Gray text is the colour of disabled text, not of the active group.
  const QPalette::ColorGroup group = which == SysColor::GrayText ? QPalette::Disabled : QPalette::Active;
  const QColor c = QGuiApplication::palette().color(group, which == SysColor::GrayText ? QPalette::Text : RoleOf(which));
  return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()), static_cast<std::uint8_t>(c.blue())};
}

}  // namespace platform::ui
