// Finding the open drop-down list and reading its rows from a picture of
// it, for the control's own tests and for the dialogs that host it.
#pragma once

#include <QImage>
#include <QPoint>

#include "platform/ui/colors.h"
#include "platform/ui/geometry.h"

class QWidget;

namespace pelmora::testing {

// The open drop-down list, wherever it was opened; null when none is.
QWidget* OpenDropList();

platform::ui::Rgb At(const QImage& image, int x, int y);
// Where row k of an open list lies, in the list window's coordinates.
platform::ui::Rect ListRow(const QWidget& list, int row, int fontSize, bool themedLook);
// The middle of row k of an open list with the themed look, its font size
// taken from the list's height.
QPoint RowCentre(const QWidget& list, int row);
// Whether row k of the rendered list shows a tick.
bool ShowsTick(const QImage& list, int row, int fontSize, bool themedLook);
// Whether row k of the rendered list is drawn as the row under the pointer.
bool ShowsHot(const QImage& list, int row, int fontSize, bool themedLook);
// The font size of an open list with the themed look, from its height.
int ThemedFontSize(const QWidget& list);

}  // namespace pelmora::testing
