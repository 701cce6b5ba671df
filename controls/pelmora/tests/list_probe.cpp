#include "controls/pelmora/tests/list_probe.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "controls/pelmora/drop_list_layout.h"

namespace pelmora::testing {
namespace {

// The square check box of row k, as the row draws it.
platform::ui::Rect CheckSquare(const QImage& list, int row, int fontSize, bool themedLook) {
  const platform::ui::Rect window{0, 0, list.width(), list.height()};
  const platform::ui::Rect client = themedLook ? window : window.Deflated(kDialogFrame, kDialogFrame);
  const platform::ui::Rect box = LayOutRow(client, row, RowHeight(fontSize), themedLook).checkBox;
  const int side = std::min(box.Width(), box.Height());
  const int left = box.left + (box.Width() - side) / 2;
  const int top = box.top + (box.Height() - side) / 2;
  return {left, top, left + side, top + side};
}

}  // namespace

QWidget* OpenDropList() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "CReminderDropList" && w->isVisible()) return w;
  }
  return nullptr;
}

platform::ui::Rgb At(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {static_cast<std::uint8_t>(qRed(p)), static_cast<std::uint8_t>(qGreen(p)), static_cast<std::uint8_t>(qBlue(p))};
}

platform::ui::Rect ListRow(const QWidget& list, int row, int fontSize, bool themedLook) {
  const platform::ui::Rect window{0, 0, list.width(), list.height()};
  const platform::ui::Rect client = themedLook ? window : window.Deflated(kDialogFrame, kDialogFrame);
  return LayOutRow(client, row, RowHeight(fontSize), themedLook).row;
}

int ThemedFontSize(const QWidget& list) {
  // Twelve rows of the font size plus 6, and 4 for the border.
  return (list.height() - 4) / 12 - 6;
}

QPoint RowCentre(const QWidget& list, int row) {
  const platform::ui::Rect r = ListRow(list, row, ThemedFontSize(list), true);
  return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

bool ShowsTick(const QImage& list, int row, int fontSize, bool themedLook) {
  const platform::ui::Rect box = CheckSquare(list, row, fontSize, themedLook);
  // The middle of the check mark: its fourth column, one below its top.
  const int markLeft = box.left + (box.Width() - 7) / 2;
  const int markTop = box.top + (box.Height() - 7) / 2;
  return At(list, markLeft + 3, markTop + 4) == platform::ui::Rgb{0, 0, 0};
}

bool ShowsHot(const QImage& list, int row, int fontSize, bool themedLook) {
  const platform::ui::Rect box = CheckSquare(list, row, fontSize, themedLook);
  // Just inside the sunken frame, clear of any check mark.
  return At(list, box.left + 2, box.top + 2) != platform::ui::Rgb{255, 255, 255};
}

}  // namespace pelmora::testing
