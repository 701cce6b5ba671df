// The reminder list behind the picker: twelve lead times, which of them are
// ticked, and the text of 3-character codes that stands for the ticks.
#pragma once

#include <array>
#include <string>
#include <string_view>

class CReminderList final {
 public:
  static constexpr int kRowCount = 12;

  // Row label ("1 day") and the code a ticked row contributes ("01d").
  static std::string_view Label(int row);
  static std::string_view Code(int row);

  // Ticks the rows the text names; the text itself is kept as given until
  // the first toggle, so an untouched list reads back unchanged.
  explicit CReminderList(std::string_view text);

  bool IsTicked(int row) const;
  // Flips one row and rebuilds the text from all ticks in row order.
  void Toggle(int row);
  const std::string& Text() const { return text_; }

 private:
  std::array<bool, kRowCount> ticked_{};
  std::string text_;
};
