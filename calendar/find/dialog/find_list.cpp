// Filling and drawing the results list. Everything is drawn in the list
// font onto the dialog's off-screen picture and copied out in one step.
#include "calendar/find/dialog/find_list.h"

#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "calendar/store/calendar_set.h"
#include "common/resize_standards.h"
#include "platform/odbc/database_error.h"
#include "platform/ui/device_context.h"
#include "platform/ui/font.h"
#include "platform/ui/message_box.h"

using platform::ui::DeviceContext;
using platform::ui::Rect;

namespace {

constexpr const char* kMessageCaption = "TavloCalendar";
constexpr const char* kNoRecords = "no records found";

void ShowError(const std::string& text) { platform::ui::ShowMessageBox(text, kMessageCaption, platform::ui::Icon::Error); }

// Chinese, emoji and accented capitals come from fallback fonts that reach
// higher and lower than the list font; a line is as tall as the tallest of
// them, so that a subject that mixes them keeps its descenders.
int FallbackLineHeight(const platform::ui::Font& font, int cellHeight) {
  QTextLayout layout(QString::fromUtf8("\u00c1gjy \u4e2d\u6587 \U0001f600"), font.Qt());
  layout.beginLayout();
  const QTextLine line = layout.createLine();
  layout.endLayout();
  // The laid-out line's height is rounded up and never taken below the font's own cell height.
  return std::max(cellHeight, static_cast<int>(std::ceil(line.height())));
}

}  // namespace

// The line height is measured once, here, from the standard font.
CFindList::CFindList(CCalendarSet& set, QWidget& window, const CResizeStandards& standards)
    : window_(window),
      standards_(standards),
      lineHeight_(FallbackLineHeight(standards.StandardFont(), standards.StandardFontHeight())),
      results_(set) {}

void CFindList::SetRects(const Rect& list, const Rect& client) {
  list_ = list;
  client_ = client;
}

long CFindList::RunSearch(const std::string& pattern) {
  long count = 0;
  try {
    count = results_.Search(pattern);
  } catch (const platform::odbc::DatabaseError& error) {
    // On an error nothing is redrawn, so the list keeps the rows it showed.
    ShowError(SearchErrorText(error));
    return 0;
  }
  ShowPage(1);
  return count;
}

void CFindList::ShowPage(long position) {
  // kHeldRows skips the fetch and only repaints.
  if (position != kHeldRows) {
    try {
      results_.FillPage(position);
    } catch (const platform::odbc::DatabaseError& error) {
      ShowError("SQL error: " + error.Message());
      // Returning before Redraw leaves the list as it was.
      return;
    }
    // An empty first row means nothing was found at this position, so the list shows "no records
    // found". A hovered row that is empty on the new page stops being lit.
    hasRows_ = !results_.Page().front().IsEmpty();
    noRecords_ = !hasRows_;
    if (hovered_ != 0 && Row(hovered_).IsEmpty()) hovered_ = 0;
  }
  Redraw();
}

// Only the list rectangle is repainted, and at once rather than queued.
void CFindList::Redraw() { window_.repaint(list_.left, list_.top, list_.Width(), list_.Height()); }

Rect CFindList::RowBand(int row) const {
  // Bands split the list height by integer division, and the last band takes the rest: a list 301
  // high gives five bands of 50 and a last band of 51.
  const int height = list_.Height() / kFoundRowsPerPage;
  const int top = list_.top + (row - 1) * height;
  return {list_.left, top, list_.right, row == kFoundRowsPerPage ? list_.bottom : top + height};
}

int CFindList::RowAt(platform::ui::Point point) const {
  if (!hasRows_ || !list_.Contains(point)) return 0;
  for (int row = 1; row <= kFoundRowsPerPage; ++row) {
    if (RowBand(row).Contains(point)) return Row(row).IsEmpty() ? 0 : row;
  }
  return 0;
}

void CFindList::SetHovered(int row) {
  if (row == hovered_) return;
  hovered_ = row;
  Redraw();
}

// Rows count from 1, and vector::at throws std::out_of_range for any row outside the page, 0
// included.
const FoundRow& CFindList::Row(int row) const { return results_.Page().at(static_cast<std::size_t>(row - 1)); }

void CFindList::Draw(DeviceContext& dc) const {
  // The previous font is put back at the end.
  const platform::ui::Font* oldFont = dc.Select(standards_.StandardFont());
  dc.SetBkMode(platform::ui::BkMode::Transparent);
  dc.FillSolidRect(list_, platform::ui::GetSysColor(platform::ui::SysColor::ButtonFace));
  const platform::ui::Rgb text = platform::ui::GetSysColor(platform::ui::SysColor::ButtonText);
  // Row texts are the user's own: an "&" in them is a character.
  const unsigned line = platform::ui::dt::SingleLine | platform::ui::dt::NoPrefix | platform::ui::dt::EndEllipsis;
  if (noRecords_) {
    const int m = standards_.m();
    const int l = standards_.L();
    // The message is centred on the client's height, not the list's, and inset two margins from
    // the list's sides.
    const int top = client_.Height() / 2 - l / 2;
    dc.SetTextColor(text);
    dc.DrawText(kNoRecords, Rect{list_.left + 2 * m, top, list_.right - 2 * m, top + l},
                line | platform::ui::dt::Center | platform::ui::dt::VCenter);
  } else {
    const int lh = lineHeight_;
    // Six rows of two lines take twelve line heights, and what is left is shared as a gap below
    // each row. With a list 300 high and lines of 20, the gap is 10 and the rows start 50 apart.
    const int gap = (list_.Height() - 12 * lh) / kFoundRowsPerPage;
    for (int row = 1; row <= kFoundRowsPerPage; ++row) {
      const FoundRow& found = Row(row);
      const int y = list_.top + (row - 1) * (2 * lh + gap);
      dc.SetTextColor(row == hovered_ ? kHoverColor : text);
      // An empty line is not drawn, so an empty row stays blank.
      if (!found.heading.empty()) dc.DrawText(found.heading, Rect{list_.left, y, list_.right, y + lh}, line);
      if (!found.detail.empty()) dc.DrawText(found.detail, Rect{list_.left, y + lh, list_.right, y + 2 * lh}, line);
    }
  }
  dc.Select(oldFont);
}
