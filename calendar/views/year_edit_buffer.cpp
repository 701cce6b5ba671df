// Editing rules of the year entry: a four-digit field whose selection is
// toggled character by character as Shift-moves pass over it.
#include "calendar/views/year_edit_buffer.h"

#include <algorithm>
#include <string>

namespace views {
namespace {

// Commit clamps a typed year into this range, so "42" becomes "100".
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

}  // namespace

// Returns the 1-based caret position for x. The first box whose middle is at or right of x gives
// the position before that box, and x past every middle gives n+1. With boxes 0..10 and 10..20,
// x=5 gives 1, x=6 gives 2 and x=30 gives 3; with no boxes it gives 1.
int CaretPositionAt(std::span<const CharBox> boxes, int x) {
  int position = 1;
  for (const CharBox& box : boxes) {
    if (x <= box.left + (box.right - box.left) / 2) {
      return position;
    }
    ++position;
  }
  return position;
}

int CaretX(std::span<const CharBox> boxes, int caret, int middle) {
  if (boxes.empty()) {
    return middle;
  }
  const int count = static_cast<int>(boxes.size());
  if (caret > count) {
    return boxes.back().right;
  }
  // Positions 0 and below draw as position 1, and position p draws at the left edge of character
  // p.
  return boxes[static_cast<std::size_t>(std::max(caret, 1) - 1)].left;
}

bool CYearEditBuffer::IsSelected(int character) const {
  return character >= 1 && character <= Length() &&
         selected_[static_cast<std::size_t>(character - 1)];
}

bool CYearEditBuffer::HasSelection() const {
  for (int character = 1; character <= Length(); ++character) {
    if (IsSelected(character)) {
      return true;
    }
  }
  return false;
}

void CYearEditBuffer::Activate() {
  SelectAll();
  // Everything is selected and the caret sits after the last character, so the first digit typed
  // replaces the whole year.
  caret_ = Length() + 1;
}

void CYearEditBuffer::Deactivate() {
  ClearSelection();
  // An uncommitted edit is dropped and the text returns to the committed year.
  if (Changed()) {
    SetEditText(committed_);
  }
  // A caret of 0 makes every editing key a no-op until Activate or PlaceCaret gives it a position
  // again.
  caret_ = 0;
}

void CYearEditBuffer::PlaceCaret(int caret) {
  caret_ = std::clamp(caret, 1, Length() + 1);
  ClearSelection();
}

void CYearEditBuffer::SelectAll() {
  ClearSelection();
  Toggle(1, Length());
}

// Keys reach the entry only while it holds the caret.
void CYearEditBuffer::TypeDigit(char digit) {
  if (!IsActive() || digit < '0' || digit > '9') {
    return;
  }
  // A selection is replaced by the digit even when the field is full; without a selection, a fifth
  // digit is ignored.
  if (HasSelection()) {
    DeleteSelection();
  } else if (Length() >= kMaxLength) {
    return;
  }
  std::string text = edit_;
  text.insert(static_cast<std::size_t>(caret_ - 1), 1, digit);
  SetEditText(std::move(text));
  ++caret_;
}

void CYearEditBuffer::Delete() {
  if (!IsActive()) {
    return;
  }
  if (HasSelection()) {
    DeleteSelection();
  } else if (caret_ <= Length()) {
    std::string text = edit_;
    text.erase(static_cast<std::size_t>(caret_ - 1), 1);
    SetEditText(std::move(text));
  }
}

void CYearEditBuffer::Right(bool shift) {
  if (!IsActive()) {
    return;
  }
  // At the end, a Shift-move changes nothing and a plain move only drops the selection.
  if (caret_ > Length()) {
    if (!shift) {
      ClearSelection();
    }
    return;
  }
  if (shift) {
    // The character passed over flips, so Shift-Right over selected characters deselects them.
    Toggle(caret_, caret_);
  } else {
    ClearSelection();
  }
  ++caret_;
}

void CYearEditBuffer::Left(bool shift) {
  if (!IsActive()) {
    return;
  }
  if (caret_ <= 1) {
    if (!shift) {
      ClearSelection();
    }
    return;
  }
  --caret_;
  if (shift) {
    Toggle(caret_, caret_);
  } else {
    ClearSelection();
  }
}

void CYearEditBuffer::End(bool shift) {
  if (!IsActive()) {
    return;
  }
  if (caret_ > Length()) {
    Right(shift);
    return;
  }
  if (shift) {
    // Flips characters caret..n, the ones End passes over.
    Toggle(caret_, Length());
  } else {
    ClearSelection();
  }
  caret_ = Length() + 1;
}

void CYearEditBuffer::Home(bool shift) {
  if (!IsActive()) {
    return;
  }
  if (caret_ <= 1) {
    Left(shift);
    return;
  }
  if (shift) {
    Toggle(1, caret_ - 1);
  } else {
    ClearSelection();
  }
  caret_ = 1;
}

bool CYearEditBuffer::Commit() {
  if (!Changed()) {
    return false;
  }
  // An empty edit keeps the old committed year and shows it again.
  if (!edit_.empty()) {
    committed_ = std::to_string(std::clamp(Value(), kFirstYear, kLastYear));
  }
  // The selection belonged to the text just replaced.
  ClearSelection();
  SetEditText(committed_);
  caret_ = 1;
  return true;
}

int CYearEditBuffer::Value() const {
  int value = 0;
  for (char digit : edit_) {
    value = value * 10 + (digit - '0');
  }
  return value;
}

void CYearEditBuffer::SetYear(int year) {
  committed_ = std::to_string(year);
  SetEditText(committed_);
}

void CYearEditBuffer::ClearSelection() { selected_.fill(false); }

void CYearEditBuffer::Toggle(int first, int last) {
  // The range is clipped to 1..n, so first > last or an empty text flips nothing.
  for (int character = std::max(first, 1); character <= std::min(last, Length()); ++character) {
    bool& flag = selected_[static_cast<std::size_t>(character - 1)];
    flag = !flag;
  }
}

// The caret stays with the characters around it: when the one before it
// goes, so do the others of the run that ends there.
void CYearEditBuffer::DeleteSelection() {
  // Read before the loop, while the flags still describe the old text.
  const bool beforeCaretSelected = IsSelected(caret_ - 1);
  std::string kept;
  int removed = 0;
  for (int character = 1; character <= Length(); ++character) {
    if (IsSelected(character)) {
      ++removed;
    } else {
      kept.push_back(edit_[static_cast<std::size_t>(character - 1)]);
    }
  }
  if (beforeCaretSelected) {
    // Example: "1984" with characters 2 and 3 selected and the caret at 4 keeps "14" and moves the
    // caret to 2.
    caret_ = std::max(1, caret_ - removed);
  }
  ClearSelection();
  SetEditText(std::move(kept));
}

// Flags past the end of a shorter text would come back to life when it grows.
void CYearEditBuffer::SetEditText(std::string text) {
  edit_ = std::move(text);
  for (int character = Length() + 1; character <= kMaxLength; ++character) {
    selected_[static_cast<std::size_t>(character - 1)] = false;
  }
  // An inactive caret of 0 is left alone; a caret past the new end moves to n+1.
  if (caret_ > Length() + 1) {
    caret_ = Length() + 1;
  }
}

}  // namespace views
