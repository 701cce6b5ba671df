// The main window on a desktop scaled to 200 %: CTest runs these cases once
// more with QT_SCALE_FACTOR=2; at the ordinary scale they skip.
#include <QImage>
#include <QWidget>

#include "calendar/app/tests/main_window_fixture.h"

namespace main_window_testing {
namespace {

using ScaledWindow = MainWindowTest;

// Enlarged, every pixel would be one of a pair; drawn at the screen's
// resolution, the text's edges fall between them.
TEST_F(ScaledWindow, DrawsTheViewWithTheScreensOwnPixels) {
  Open();
  if (Dlg().Client()->devicePixelRatioF() != 2) GTEST_SKIP() << "needs QT_SCALE_FACTOR=2";
  // The selection's move redraws part of the view.
  Key(Qt::Key_Right);
  const QImage shot = Dlg().Client()->grab().toImage();
  ASSERT_EQ(shot.size(), Dlg().Client()->size() * 2);
  // The month blocks alone: the strip's buttons are widgets of their own.
  const platform::ui::Rect& area = Dlg().YearView().GetArea();
  int split = 0;
  for (int y = area.top * 2; y < area.bottom * 2; ++y) {
    for (int x = area.left * 2; x < area.right * 2; x += 2) split += shot.pixel(x, y) != shot.pixel(x + 1, y) ? 1 : 0;
  }
  EXPECT_GT(split, 0);
  EXPECT_EQ(Dlg().Surface().devicePixelRatio(), 2);
}

}  // namespace
}  // namespace main_window_testing
