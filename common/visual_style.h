// Visual-style queries. This platform draws no visual styles, so the
// answers are the ones for a platform without them.
#pragma once

#include <cstdint>
#include <string_view>

class QWidget;

namespace common {

using ThemeHandle = void*;  // nullptr: no style data open

inline constexpr std::int32_t kEFail = static_cast<std::int32_t>(0x80004005);

bool IsAppThemed();
ThemeHandle OpenThemeData(const QWidget* window, std::string_view className);
std::int32_t CloseThemeData(ThemeHandle handle);

// The style data one window holds for one class of control.
class CVisualStyle final {
 public:
  CVisualStyle() = default;
  ~CVisualStyle();
  CVisualStyle(const CVisualStyle&) = delete;
  CVisualStyle& operator=(const CVisualStyle&) = delete;

  // Closes any open data first.
  void Open(const QWidget* window, std::string_view className);
  void Close();
  ThemeHandle Handle() const { return handle_; }

 private:
  ThemeHandle handle_ = nullptr;
};

}  // namespace common
