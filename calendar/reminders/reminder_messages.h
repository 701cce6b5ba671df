// The reminder window's message store: up to 60 messages in the order they
// came, the 61st overwriting the oldest.
#pragma once

#include <array>
#include <string>

// One message: a flag (always 0 here) and its text; empty text is a free
// entry.
struct CReminderMessage {
  int flag = 0;
  std::string text;
};

class CReminderMessages final {
 public:
  static constexpr int kEntries = 60;

  CReminderMessages();

  // Stores the text as the newest message; returns its entry, which is
  // also the new current entry.
  int Add(std::string text);
  // The entry of the newest message; 0 before the first.
  int Current() const { return current_; }
  // The text shown at scroll position `entry` (1..60); empty when free.
  const std::string& TextAt(int entry) const;

 private:
  std::array<CReminderMessage, kEntries + 1> messages_;
  // Entry n shows messages_[order_[n]]; entry 0 is never used.
  std::array<int, kEntries + 1> order_;
  int current_ = 0;
};
