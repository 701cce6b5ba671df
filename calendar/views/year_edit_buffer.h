// The year entry's text, caret and selection, and what the editing keys do
// to them. Kept apart from drawing so that it runs without a window.
#pragma once

#include <array>
#include <span>
#include <string>

namespace views {

// Horizontal extent of one character of the entry's text as drawn.
struct CharBox {
  int left = 0;
  int right = 0;
};

// The caret position (1..n+1) nearest to x: a character's middle is the
// boundary between the positions before and after it.
int CaretPositionAt(std::span<const CharBox> boxes, int x);

// Where the caret for position `caret` is drawn; `middle` for an empty text.
int CaretX(std::span<const CharBox> boxes, int caret, int middle);

class CYearEditBuffer final {
 public:
  static constexpr int kMaxLength = 4;

  const std::string& EditText() const { return edit_; }
  const std::string& CommittedText() const { return committed_; }
  // 0 while inactive, else 1..n+1: position p lies before character p.
  int Caret() const { return caret_; }
  bool IsActive() const { return caret_ > 0; }
  // Character 1..4.
  bool IsSelected(int character) const;
  bool HasSelection() const;

  void Activate();
  void Deactivate();
  void PlaceCaret(int caret);
  void SelectAll();

  void TypeDigit(char digit);
  void Delete();
  void Left(bool shift);
  void Right(bool shift);
  void Home(bool shift);
  void End(bool shift);

  bool Changed() const { return edit_ != committed_; }
  // False when nothing changed and so nothing was done.
  bool Commit();
  int Value() const;
  void SetYear(int year);

 private:
  int Length() const { return static_cast<int>(edit_.size()); }
  void ClearSelection();
  void Toggle(int first, int last);
  void DeleteSelection();
  void SetEditText(std::string text);

  std::string committed_ = "100";
  std::string edit_ = "100";
  int caret_ = 0;
  std::array<bool, kMaxLength> selected_{};
};

}  // namespace views
