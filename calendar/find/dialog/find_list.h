// The six visible rows of the find dialog's results, drawn by the dialog
// into its list rectangle, with the row under the mouse highlighted.
#pragma once

#include "calendar/find/find_results.h"
#include "platform/ui/colors.h"
#include "platform/ui/geometry.h"

class CCalendarSet;
class CResizeStandards;
class QWidget;

namespace platform::ui {
class DeviceContext;
}

class CFindList final {
 public:
  // ShowPage's position that draws the rows already held.
  static constexpr long kHeldRows = -1;
  static constexpr platform::ui::Rgb kHoverColor{56, 46, 248};

  // The set and the window the list is drawn on are borrowed.
  CFindList(CCalendarSet& set, QWidget& window, const CResizeStandards& standards);
  CFindList(const CFindList&) = delete;
  CFindList& operator=(const CFindList&) = delete;

  void SetRects(const platform::ui::Rect& list, const platform::ui::Rect& client);
  const platform::ui::Rect& ListRect() const { return list_; }

  // Runs a search and shows its first page; the count, or 0 after an error
  // (shown to the user), when the list keeps what it showed.
  long RunSearch(const std::string& pattern);
  // From position 1 on: fills the rows from the result at that position
  // and draws them; kHeldRows draws the rows held. A database error is
  // shown and leaves the list as it was.
  void ShowPage(long position);
  // Draws the list rectangle; the dialog's paint calls it.
  void Draw(platform::ui::DeviceContext& dc) const;

  // The row (1 to 6) whose band holds the point; 0 outside the list or over
  // an empty row, and always 0 while no results are shown.
  int RowAt(platform::ui::Point point) const;
  int Hovered() const { return hovered_; }
  // Redraws when the hovered row changes.
  void SetHovered(int row);
  // Row 1 to 6 of the page.
  const FoundRow& Row(int row) const;
  bool HasRows() const { return hasRows_; }
  // The height of each of a row's two lines.
  int LineHeight() const { return lineHeight_; }

 private:
  platform::ui::Rect RowBand(int row) const;
  void Redraw();

  QWidget& window_;
  const CResizeStandards& standards_;
  const int lineHeight_;
  CFindResults results_;
  platform::ui::Rect list_;
  platform::ui::Rect client_;
  int hovered_ = 0;
  bool hasRows_ = false;
  // "no records found" stays on show until the next page replaces it.
  bool noRecords_ = false;
};
