// Breaks a text into printed lines no wider than a width on a device: at a
// blank where one is, inside a word where none is, and at every line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform::ui {
class DeviceContext;
}

class CFormatLine1 final {
 public:
  // Keeps the text, every tab replaced by 10 blanks, and the device whose
  // current font measures it.
  void SetText(std::string_view text, const platform::ui::DeviceContext& dc);

  // The line that starts at byte `start` of the kept text and fits `width`
  // device units, line ends shown as blanks; empty when start is at or past
  // the end. NextStart() is then where the following line starts.
  std::string NextLine(std::size_t start, int width);
  std::size_t NextStart() const { return next_; }

  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  const platform::ui::DeviceContext* dc_ = nullptr;
  std::size_t next_ = 0;
};
