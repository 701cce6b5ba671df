// The wait cursor over Qt's application-wide override cursor.
#include "platform/ui/wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace platform::ui {

// Without an application object (a command-line tool, a test of pure logic)
// there is no cursor to change.
WaitCursor::WaitCursor() : shown_(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
  if (shown_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
}

WaitCursor::~WaitCursor() {
  if (shown_) {
    QApplication::restoreOverrideCursor();
  }
}

}  // namespace platform::ui
