/*
 * Messages sit in fixed slots, and order_ maps scroll entries 1 to 60 onto them: new text fills
 * the first free entry or, once entry 60 is in use, reuses the oldest slot.
 */
#include "calendar/reminders/reminder_messages.h"

#include <numeric>

CReminderMessages::CReminderMessages() { std::iota(order_.begin(), order_.end(), 0); }

int CReminderMessages::Add(std::string text) {
  int entry = kEntries;
  if (messages_[order_[kEntries]].text.empty()) {
    entry = 1;
    while (!messages_[order_[entry]].text.empty()) ++entry;
  } else {
    // Entries move down one, keeping the oldest first.
    const int oldest = order_[1];
    for (int n = 1; n < kEntries; ++n) order_[n] = order_[n + 1];
    order_[kEntries] = oldest;
  }
  messages_[order_[entry]].text = std::move(text);
  current_ = entry;
  return entry;
}

const std::string& CReminderMessages::TextAt(int entry) const {
  static const std::string kNone;
  if (entry < 1 || entry > kEntries) return kNone;
  return messages_[order_[entry]].text;
}
