// One day cell of a month block: a rounded field whose colour says selected
// and marked, with the day number on it.
#pragma once

#include "platform/ui/geometry.h"

namespace platform::ui {
class DeviceContext;
}

class CDay final {
 public:
  // Stores the cell and derives the rounded field inside it.
  void SetRect(const platform::ui::Rect& cell);
  const platform::ui::Rect& GetRect() const { return cell_; }
  const platform::ui::Rect& InnerRect() const { return inner_; }

  // Day 0 is an empty cell, which can never be selected.
  void SetDay(int day, bool today);
  int GetDay() const { return day_; }
  bool IsToday() const { return today_; }

  void SetSelected(bool selected) { selected_ = selected; }
  bool IsSelected() const { return selected_; }
  // A cell with events is marked.
  void SetEvents(int events) { events_ = events; }
  int Events() const { return events_; }
  bool IsMarked() const { return events_ > 0; }

  // Paints field and number in the context's current font; empty cells are
  // left to the background.
  void Draw(platform::ui::DeviceContext& dc) const;

 private:
  bool selected_ = false;
  int events_ = 0;
  platform::ui::Rect inner_;
  bool today_ = false;
  int day_ = 0;
  platform::ui::Rect cell_;
};
