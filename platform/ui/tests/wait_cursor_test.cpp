// The wait cursor stays up until the outermost one goes.
#include "platform/ui/wait_cursor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

namespace platform::ui {
namespace {

TEST(WaitCursor, NestsAndRestores) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    WaitCursor outer;
    {
      WaitCursor inner;
      ASSERT_NE(QApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace platform::ui
