/*
 * Passes the strip's placement and font size on to the borrowed Quandel button and its widget.
 */
#include "calendar/app/strip_quandel.h"

#include <QWidget>

#include "calendar/controls/quandel.h"

void CStripQuandel::MoveWindow(const platform::ui::Rect& rect) {
  button_.Widget()->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

void CStripQuandel::SetFontSize(int size) { button_.SetFontSize(size); }
