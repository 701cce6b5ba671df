// The view's colour sets and the luminance arithmetic that chooses them.
#include "calendar/views/view_colours.h"

#include <algorithm>
#include <cmath>

namespace views {

namespace {

using platform::ui::Rgb;

double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

constexpr ViewColours kClassic{
    {255, 255, 255}, {192, 192, 192}, {184, 180, 163}, {192, 192, 192}, {0, 0, 0},       {166, 166, 166},
    {192, 192, 192}, {255, 255, 255}, {180, 231, 182}, {192, 192, 192}, {147, 181, 145}, {0, 0, 255},
    {255, 0, 0}};

// Fields at least 3:1 from the background, numbers at least 4.5:1 from
// every field; today's number yellow where the classic set has it red.
constexpr ViewColours kDark{
    {24, 24, 24},    {96, 96, 96},    {120, 120, 120}, {70, 70, 70},   {255, 255, 255}, {176, 176, 176},
    {96, 96, 96},    {24, 24, 24},    {40, 128, 64},   {96, 106, 160}, {24, 122, 128},  {255, 255, 255},
    {255, 255, 150}};

}  // namespace

const ViewColours& ClassicColours() { return kClassic; }

const ViewColours& DarkColours() { return kDark; }

const ViewColours& ColoursFor(Rgb window) { return Luminance(window) < 0.18 ? kDark : kClassic; }

const ViewColours& CurrentColours() {
  return ColoursFor(platform::ui::GetSysColor(platform::ui::SysColor::Window));
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace views
