// Linux has no visual-style library: every query gets the answer for a
// platform without one.
#include "common/visual_style.h"

namespace common {

bool IsAppThemed() { return false; }

ThemeHandle OpenThemeData(const QWidget*, std::string_view) { return nullptr; }

std::int32_t CloseThemeData(ThemeHandle) { return kEFail; }

CVisualStyle::~CVisualStyle() { Close(); }

void CVisualStyle::Open(const QWidget* window, std::string_view className) {
  Close();
  handle_ = OpenThemeData(window, className);
}

void CVisualStyle::Close() {
  if (handle_ != nullptr) {
    CloseThemeData(handle_);
  }
  handle_ = nullptr;
}

}  // namespace common
