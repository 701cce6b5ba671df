// The year entry: a small text field drawn inside the navigation strip. It is
// no window of its own; the main window feeds it clicks, keys and caret
// ticks and lends it a context to draw into.
#pragma once

#include <vector>

#include "calendar/views/year_edit_buffer.h"
#include "platform/ui/geometry.h"

namespace platform::ui {
class DeviceContext;
class Font;
}  // namespace platform::ui

class CYearEdit final {
 public:
  CYearEdit() = default;
  CYearEdit(const CYearEdit&) = delete;
  CYearEdit& operator=(const CYearEdit&) = delete;

  // The strip's font, which the entry draws and measures with.
  void Connect(const platform::ui::Font* font) { font_ = font; }

  void SetRect(const platform::ui::Rect& outer);
  const platform::ui::Rect& GetRect() const { return outer_; }
  const platform::ui::Rect& InnerRect() const { return inner_; }
  bool IsActive() const { return buffer_.IsActive(); }

  // Selects the whole text with the caret after it.
  void Activate(platform::ui::DeviceContext& dc);
  // Gives up the caret and any uncommitted text.
  void Deactivate(platform::ui::DeviceContext& dc);
  void ClickAt(int x, platform::ui::DeviceContext& dc);
  // Extends the selection one character towards x while the button is held.
  void DragTo(int x, platform::ui::DeviceContext& dc);

  void TypeDigit(char digit, platform::ui::DeviceContext& dc);
  void Delete(platform::ui::DeviceContext& dc);
  void Left(bool shift, platform::ui::DeviceContext& dc);
  void Right(bool shift, platform::ui::DeviceContext& dc);
  void Home(bool shift, platform::ui::DeviceContext& dc);
  void End(bool shift, platform::ui::DeviceContext& dc);

  bool Changed() const { return buffer_.Changed(); }
  // Accepts the typed year, clamped to 100..9999; false when nothing changed.
  bool Commit(platform::ui::DeviceContext& dc);
  int Value() const { return buffer_.Value(); }
  // Drawn at once when a context is given.
  void SetYear(int year, platform::ui::DeviceContext* dc);
  void BlinkStep(platform::ui::DeviceContext& dc);

  // Paints straight into dc, for a caller that already draws off-screen.
  void Draw(platform::ui::DeviceContext& dc);

  const views::CYearEditBuffer& Buffer() const { return buffer_; }
  bool CaretHidden() const { return caretHidden_; }
  // The characters as last drawn.
  const std::vector<views::CharBox>& CharacterBoxes() const { return boxes_; }

 private:
  bool CanDraw() const;
  // Paints off-screen and copies the entry to dc in one step.
  void Redraw(platform::ui::DeviceContext& dc);
  void Measure(platform::ui::DeviceContext& dc);
  void DrawText(platform::ui::DeviceContext& dc) const;

  const platform::ui::Font* font_ = nullptr;
  views::CYearEditBuffer buffer_;
  bool caretHidden_ = false;
  platform::ui::Rect outer_;
  platform::ui::Rect inner_;
  std::vector<views::CharBox> boxes_;
};
