// Pixel measures of every dialog, scaled to the screen's resolution, and the
// one standard font the dialogs use.
#pragma once

#include <string_view>

#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

class CResizeStandards final {
 public:
  CResizeStandards();
  CResizeStandards(const CResizeStandards&) = delete;
  CResizeStandards& operator=(const CResizeStandards&) = delete;

  // n at 96 dots per inch, n * dpi / 96 (fraction dropped) otherwise; the
  // resolution is read on every call.
  int S(int n) const;

  int StandardFontHeight() const { return fontHeight_; }  // S(13) at construction
  const platform::ui::Font& StandardFont() const { return font_; }

  int L() const;  // line height: one row of text or one edit box
  int T() const;  // push button height
  int W() const;  // push button width
  int m() const;  // margin
  int S17() const;

  // One of two push buttons centred at the bottom of the client rectangle,
  // one margin apart; which is 1 for the left one, 2 for the right one.
  platform::ui::Rect ButtonOfPair(const platform::ui::Rect& client, int which) const;
  // A group box around n rows starting at the rectangle's top.
  platform::ui::Rect BoxOfRows(const platform::ui::Rect& r, int n) const;
  // The top of row k below r.top; kind is "Frame" (inside a group box) or
  // "Dialog"; any other kind gives 0.
  int RowPosition(const platform::ui::Rect& r, int k, std::string_view kind) const;

 private:
  int fontHeight_;
  platform::ui::Font font_;
};
