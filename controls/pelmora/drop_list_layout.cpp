/*
 * Turns a font size and the look (themed or dialog frame) into three things: the drop-down list's
 * size, its screen rectangle kept inside the work area, and the rectangles of each row, its check
 * box and its label. Everything is integer arithmetic on the geometry types, with no window
 * involved.
 */
#include "controls/pelmora/drop_list_layout.h"

#include "controls/pelmora/reminder_list.h"

namespace pelmora {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

// For example, font size 13 gives rows 19 pixels high.
int RowHeight(int fontSize) { return fontSize + 6; }

Size ListSize(int fontSize, bool themedLook) {
  // With twelve rows at font 13 and the themed look: 12*19+4 = 232 high, 116 wide. Without it, the
  // frame adds 6 instead, giving 234 by 117. The width is always half the height.
  const int height = CReminderList::kRowCount * RowHeight(fontSize) + (themedLook ? 4 : 2 * kDialogFrame);
  return {height / 2, height};
}

Rect PlaceList(Point origin, Size size, const Rect& workArea, int controlHeight) {
  Rect r{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
  if (r.right > workArea.right) r = r.Offset(workArea.right - r.right, 0);
  if (r.left < workArea.left) r = r.Offset(workArea.left - r.left, 0);
  // Moving up by the list's height plus the control's height puts the list's bottom edge at the
  // control's top edge. The top of the work area is not checked afterwards.
  if (r.bottom > workArea.bottom) r = r.Offset(0, -(size.cy + controlHeight));
  return r;
}

RowLayout LayOutRow(const Rect& client, int row, int rowHeight, bool themedLook) {
  const int inset = themedLook ? 2 : 1;
  const Rect inside = client.Deflated(inset, inset);
  RowLayout layout;
  layout.row = {inside.left, inside.top + row * rowHeight, inside.right, inside.top + (row + 1) * rowHeight};
  const Rect& r = layout.row;
  // The check box is rowHeight wide but 6 pixels shorter than the row. At height 19, for example,
  // it is 19 by 13, and the text starts 6 pixels to its right.
  layout.checkBox = {r.left + 4, r.top + 3, r.left + 4 + rowHeight, r.bottom - 3};
  layout.text = {layout.checkBox.right + 6, r.top + 3, r.right, r.bottom - 3};
  return layout;
}

}  // namespace pelmora
