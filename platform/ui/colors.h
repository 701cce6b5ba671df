// Colours as red, green, blue, and the desktop's own colours.
#pragma once

#include <cstdint>

namespace platform::ui {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The packed form 0x00BBGGRR, for the few places that do arithmetic on a
// colour taken as a number.
constexpr std::uint32_t ToColorRef(Rgb c) {
  return std::uint32_t{c.r} | (std::uint32_t{c.g} << 8) | (std::uint32_t{c.b} << 16);
}
constexpr Rgb FromColorRef(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
          static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

enum class SysColor { ButtonFace, ButtonText, Highlight, HighlightText, GrayText, Window, WindowText };

// Read from the application palette each time, so a palette change shows.
Rgb GetSysColor(SysColor which);

}  // namespace platform::ui
