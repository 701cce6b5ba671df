// Dialog measures from the screen resolution.
#include "common/resize_standards.h"

#include "platform/ui/screen.h"

using platform::ui::Rect;

CResizeStandards::CResizeStandards() : fontHeight_(S(13)) {
  platform::ui::LoadStandardFonts();
  font_ = platform::ui::Font({.face = "Tahoma",
                              .height = fontHeight_,
                              .weight = platform::ui::kWeightLight,
                              .quality = platform::ui::FontQuality::ClearType});
}

// The product is taken in floating point, as the layouts were tuned with it;
// at some resolutions (100 dpi) it falls one short of the exact quotient.
int CResizeStandards::S(int n) const {
  const int dpi = platform::ui::ScreenDpiY();
  if (dpi == 96) {
    return n;
  }
  return static_cast<int>(dpi * (1.0 / 96) * n);
}

int CResizeStandards::L() const { return S(13) + 8; }
int CResizeStandards::T() const { return S(13) + 10; }
int CResizeStandards::W() const { return S(74); }
int CResizeStandards::m() const { return S(10); }
int CResizeStandards::S17() const { return S(17); }

Rect CResizeStandards::ButtonOfPair(const Rect& client, int which) const {
  const int top = client.bottom - client.top - m() - T();
  const int half = (client.right - client.left) / 2;
  const int left = which == 1 ? half - m() / 2 - W() : m() / 2 + half;
  return {left, top, left + W(), top + T()};
}

Rect CResizeStandards::BoxOfRows(const Rect& r, int n) const {
  return {m() + r.left, r.top + L() - S(6), r.right - m(), r.top + L() + n * L() + S(8) - S(6)};
}

int CResizeStandards::RowPosition(const Rect& r, int k, std::string_view kind) const {
  const int rows = k < 2 ? L() : 2 * k * L() - L();
  if (kind == "Frame") {
    return r.top + S(7) + rows;
  }
  if (kind == "Dialog") {
    return r.top + rows;
  }
  return 0;
}
