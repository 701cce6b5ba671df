// The navigation strip across the top of the year view: the selected date's
// heading on the left, the year buttons and the year entry on the right.
#pragma once

#include <string>

#include "platform/ui/font.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class DeviceContext;
}

class CStripButton;
class CYearEdit;

class CToolbar final {
 public:
  CToolbar();
  CToolbar(const CToolbar&) = delete;
  CToolbar& operator=(const CToolbar&) = delete;

  // Any pointer may be null; the entry is given the strip's font.
  void Connect(CStripButton* previousYear, CStripButton* nextYear, CStripButton* today,
               CYearEdit* yearEntry);

  // Returns the first row below the strip.
  int LayOutAndDraw(platform::ui::DeviceContext& dc, const platform::ui::Rect& area, bool themed);
  // Redraws the heading at once when a context is given.
  void SetDate(int year, int month, int day, platform::ui::DeviceContext* dc);

  // The narrowest area at which, for an area of this height, the date
  // heading, the year entry, the arrows and the Today button still fit.
  static int MinimumWidth(int areaHeight);

  const platform::ui::Font& GetFont() const { return font_; }
  int FontHeight() const { return fontHeight_; }
  int StripHeight() const { return stripHeight_; }
  const platform::ui::Rect& GetRect() const { return strip_; }
  const std::string& DateText() const { return dateText_; }
  CYearEdit* YearEntry() const { return yearEntry_; }

 private:
  void UpdateFont();
  void DrawDateText(platform::ui::DeviceContext& dc) const;
  void PlaceControls(platform::ui::DeviceContext& dc);

  platform::ui::Font font_;
  CYearEdit* yearEntry_ = nullptr;
  CStripButton* previousYear_ = nullptr;
  CStripButton* nextYear_ = nullptr;
  CStripButton* today_ = nullptr;
  platform::ui::Rect strip_;
  int stripHeight_ = 0;
  int unit_ = 0;
  int fontHeight_;
  std::string dateText_;
};
