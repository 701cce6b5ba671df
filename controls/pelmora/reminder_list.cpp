// Codes are fixed-width, so the text is read in steps of three characters.
#include "controls/pelmora/reminder_list.h"

namespace {

// One row: its label and the code it adds to the text when ticked.
struct Interval {
  std::string_view label;
  std::string_view code;
};

// Longest lead time first: the reminder scan consumes codes from the front.
constexpr std::array<Interval, CReminderList::kRowCount> kIntervals{{
    {"90 days", "90d"},
    {"60 days", "60d"},
    {"30 days", "30d"},
    {"7 days", "07d"},
    {"2 days", "02d"},
    {"1 day", "01d"},
    {"8 hours", "08h"},
    {"4 hours", "04h"},
    {"1 hour", "01h"},
    {"30 minutes", "30m"},
    {"15 minutes", "15m"},
    {"5 minutes", "05m"},
}};

constexpr std::size_t kCodeLength = 3;

}  // namespace

std::string_view CReminderList::Label(int row) { return kIntervals.at(static_cast<std::size_t>(row)).label; }

std::string_view CReminderList::Code(int row) { return kIntervals.at(static_cast<std::size_t>(row)).code; }

CReminderList::CReminderList(std::string_view text) : text_(text) {
  // A trailing piece shorter than three characters is ignored, so "15" ticks nothing; matching is
  // exact, so "01D" ticks nothing either.
  for (std::size_t at = 0; at + kCodeLength <= text.size(); at += kCodeLength) {
    const std::string_view piece = text.substr(at, kCodeLength);
    for (std::size_t row = 0; row < kIntervals.size(); ++row) {
      // Unknown pieces tick nothing, and a repeated code ticks its row once.
      if (kIntervals[row].code == piece) ticked_[row] = true;
    }
  }
}

bool CReminderList::IsTicked(int row) const { return ticked_.at(static_cast<std::size_t>(row)); }

void CReminderList::Toggle(int row) {
  ticked_.at(static_cast<std::size_t>(row)) = !IsTicked(row);
  // Rebuilding in row order means ticking row 10 then row 5 gives "01d15m", and pieces that
  // matched no row are dropped on the first toggle.
  text_.clear();
  for (std::size_t r = 0; r < kIntervals.size(); ++r) {
    if (ticked_[r]) text_ += kIntervals[r].code;
  }
}
