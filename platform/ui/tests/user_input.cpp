#include "platform/ui/tests/user_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <utility>

namespace platform::ui::testing {
namespace {

struct Target {
  QWindow* window = nullptr;
  QPoint pos;
};

// The native window that holds the widget, and the point in it.
Target WindowPoint(QWidget* widget, QPoint pos) {
  if (pos.isNull()) pos = widget->rect().center();
  QWidget* top = widget->window();
  QWindow* window = top->windowHandle();
  EXPECT_NE(window, nullptr) << "no native window for " << widget->objectName().toStdString();
  return {window, widget->mapTo(top, pos)};
}

// QWindow::isActive holds for a dialog while the window it belongs to still
// has the focus, so waiting for it lets keys go to the window below.
bool WaitForKeyboard(QWidget& window) {
  return QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == window.windowHandle(); });
}

QWindow* FocusWindow() {
  QWindow* window = QGuiApplication::focusWindow();
  EXPECT_NE(window, nullptr) << "no window has the keyboard focus";
  return window;
}

}  // namespace

void MouseClick(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  const Target t = WindowPoint(widget, pos);
  if (t.window) QTest::mouseClick(t.window, button, modifiers, t.pos);
}

void MouseDoubleClick(QWidget* widget, QPoint pos) {
  const Target t = WindowPoint(widget, pos);
  if (t.window) QTest::mouseDClick(t.window, Qt::LeftButton, Qt::NoModifier, t.pos);
}

void MousePress(QWidget* widget, QPoint pos, Qt::MouseButton button) {
  const Target t = WindowPoint(widget, pos);
  if (t.window) QTest::mousePress(t.window, button, Qt::NoModifier, t.pos);
}

void MouseRelease(QWidget* widget, QPoint pos, Qt::MouseButton button) {
  const Target t = WindowPoint(widget, pos);
  if (t.window) QTest::mouseRelease(t.window, button, Qt::NoModifier, t.pos);
}

void MouseMove(QWidget* widget, QPoint pos) {
  const Target t = WindowPoint(widget, pos);
  if (t.window) QTest::mouseMove(t.window, t.pos);
}

// QTest has no wheel; the event goes to the native window as the window
// system's would, so that the window picks the widget under the point and
// modality applies.
void Wheel(QWidget* widget, QPoint pos, int notches) {
  const Target t = WindowPoint(widget, pos);
  if (!t.window) return;
  const QPointF local(t.pos);
  QWheelEvent event(local, t.window->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&event);
  QCoreApplication::sendEvent(t.window, &event);
}

void KeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if (QWindow* window = FocusWindow()) QTest::keyClick(window, key, modifiers);
}

void KeyClicks(const QString& text) {
  QWindow* window = FocusWindow();
  if (!window) return;
  for (const QChar c : text) {
    const char ascii = c.toLatin1();
    EXPECT_NE(ascii, 0) << "only plain characters can be typed";
    const bool shifted = c.isUpper() || QString("~!@#$%^&*()_+{}|:\"<>?").contains(c);
    QTest::keyClick(window, ascii, shifted ? Qt::ShiftModifier : Qt::NoModifier);
  }
}

void ClickAndType(QWidget* field, const QString& text) {
  MouseClick(field, QPoint(4, field->height() / 2));
  KeyClicks(text);
}

int WhileModal(const std::function<int()>& run, const std::function<void(QWidget& modal)>& script) {
  const QPointer<QWidget> before = QApplication::activeModalWidget();
  bool ran = false;
  QObject context;
  int polls = 0;
  std::function<void()> poll;
  poll = [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == before.data() || !modal->isVisible()) {
      if (++polls < 500) QTimer::singleShot(10, &context, poll);
      return;
    }
    ran = true;
    EXPECT_TRUE(WaitForKeyboard(*modal));
    const QPointer<QWidget> running = modal;
    script(*modal);
    if (running && running->isVisible() && QApplication::activeModalWidget() == running) {
      ADD_FAILURE() << "the dialog is still open after the script";
      if (auto* dialog = qobject_cast<QDialog*>(running.data())) dialog->reject();
    }
  };
  const QPointer<QWidget> active = QApplication::activeWindow();
  QTimer::singleShot(0, &context, poll);
  const int result = run();
  EXPECT_TRUE(ran) << "no modal window came up";
  // A window manager gives the focus back to the window below a closed
  // dialog; the offscreen platform has none.
  if (active && active->isVisible() && QGuiApplication::focusWindow() == nullptr) {
    active->activateWindow();
    // Best effort: a test that needs the focus checks it itself.
    (void)QTest::qWaitForWindowActive(active.data());
  }
  return result;
}

namespace {

// Polls for the window `shown` finds, then runs the script on it; fails
// the test when none came up.
void WhenShows(std::function<QWidget*()> shown, const char* what, std::function<void(QWidget&)> script) {
  struct Waiting {
    std::function<QWidget*()> shown;
    const char* what;
    std::function<void(QWidget&)> script;
    int polls = 0;
  };
  auto waiting = std::make_shared<Waiting>(Waiting{std::move(shown), what, std::move(script)});
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [waiting, weakPoll = std::weak_ptr<std::function<void()>>(poll)] {
    QWidget* window = waiting->shown();
    if (window == nullptr || !window->isVisible()) {
      if (++waiting->polls < 500) {
        if (auto next = weakPoll.lock()) QTimer::singleShot(10, qApp, [next] { (*next)(); });
      } else {
        ADD_FAILURE() << "no " << waiting->what << " came up";
      }
      return;
    }
    waiting->script(*window);
  };
  QTimer::singleShot(0, qApp, [poll] { (*poll)(); });
}

}  // namespace

void WhenPopupShows(std::function<void(QWidget& popup)> script) {
  WhenShows([] { return QApplication::activePopupWidget(); }, "popup", std::move(script));
}

void WhenModalShows(std::function<void(QWidget& modal)> script) {
  const QPointer<QWidget> before = QApplication::activeModalWidget();
  WhenShows(
      [before] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal == before.data() ? nullptr : modal;
      },
      "modal window",
      [script = std::move(script)](QWidget& modal) {
        EXPECT_TRUE(WaitForKeyboard(modal));
        script(modal);
      });
}

}  // namespace platform::ui::testing
