// The modal dialog driver of the password tests.
#include "calendar/password/dialogs/tests/dialog_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace password_testing {
namespace {

constexpr int kPollMs = 10;
constexpr int kMaxPolls = 500;

// Polls on the context's timers, which end with the context.
void Poll(QObject& context, const std::function<void(QDialog&)>& script, Played& played, int polls) {
  auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
  if (modal == nullptr) {
    if (polls < kMaxPolls) {
      QTimer::singleShot(kPollMs, &context,
                         [&context, &script, &played, polls] { Poll(context, script, played, polls + 1); });
    }
    return;
  }
  played.ran = true;
  // A window manager gives the new dialog the focus; offscreen, it is asked for.
  modal->activateWindow();
  static_cast<void>(QTest::qWaitForWindowActive(modal));
  script(*modal);
  if (modal->isVisible()) {
    played.leftOpen = true;
    modal->reject();
  }
}

}  // namespace

Played PlayModal(const std::function<void()>& start, const std::function<void(QDialog&)>& script) {
  Played played;
  QObject context;
  QTimer::singleShot(0, &context, [&context, &script, &played] { Poll(context, script, played, 0); });
  start();
  return played;
}

QWidget* Control(QDialog& dialog, int id) { return dialog.findChild<QWidget*>(QString::number(id)); }

QLineEdit* Edit(QDialog& dialog, int id) { return qobject_cast<QLineEdit*>(Control(dialog, id)); }

namespace {

// The field that has the focus in the running dialog; offscreen, a dialog
// over another window may not become the active window, and its own focus
// field is where the user's keys go.
QWidget* Focus() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != nullptr ? modal->focusWidget() : QApplication::focusWidget();
}

}  // namespace

void Type(const QString& text) {
  if (QWidget* focus = Focus()) QTest::keyClicks(focus, text);
}

void Key(int key) {
  if (QWidget* focus = Focus()) QTest::keyClick(focus, static_cast<Qt::Key>(key));
}

void Fill(std::initializer_list<QString> texts) {
  for (const QString& text : texts) {
    Type(text);
    Key(Qt::Key_Tab);
  }
}

void Click(QDialog& dialog, int id) {
  if (QWidget* button = Control(dialog, id)) QTest::mouseClick(button, Qt::LeftButton);
}

int FocusId() {
  const QWidget* focus = Focus();
  return focus != nullptr ? focus->objectName().toInt() : -1;
}

}  // namespace password_testing
