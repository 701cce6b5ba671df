// One row of the drop-down list: a check box and the lead time's label.
#pragma once

#include <string>
#include <string_view>

#include "controls/pelmora/drop_list_layout.h"

namespace platform::ui {
class DeviceContext;
class Font;
}  // namespace platform::ui

class CTimeCell final {
 public:
  explicit CTimeCell(std::string_view label) : label_(label) {}

  void SetLayout(const pelmora::RowLayout& layout) { layout_ = layout; }
  const platform::ui::Rect& RowRect() const { return layout_.row; }

  // This platform has no visual styles, so the box is always the classic
  // one; the row under the pointer fills its box with a pale tint instead
  // of the styled hot box.
  void Paint(platform::ui::DeviceContext& dc, const platform::ui::Font& font, bool ticked, bool hot = false) const;

 private:
  std::string label_;
  pelmora::RowLayout layout_;
};
