// Mouse and keyboard input the way a user gives it: through the window
// system layer, so that modality, mouse grabs and the focus window decide
// who receives it, and dialogs run in their own modal loop meanwhile.
#pragma once

#include <QPoint>
#include <QString>
#include <functional>

class QWidget;

namespace platform::ui::testing {

// Positions are in the widget's coordinates; a null point is its centre.
void MouseClick(QWidget* widget, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void MouseDoubleClick(QWidget* widget, QPoint pos = {});
void MousePress(QWidget* widget, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton);
void MouseRelease(QWidget* widget, QPoint pos = {}, Qt::MouseButton button = Qt::LeftButton);
void MouseMove(QWidget* widget, QPoint pos = {});
// Turns the wheel by whole notches over the point: positive away from the
// user (up), negative towards the user (down).
void Wheel(QWidget* widget, QPoint pos, int notches);

// Keys go to the window that has the keyboard focus, as typed keys do.
void KeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void KeyClicks(const QString& text);
// Clicks into a field and types there.
void ClickAndType(QWidget* field, const QString& text);

// Calls `run`, which enters a modal loop (a dialog's exec), and once a new
// modal window runs, the script inside that loop. The script must end the
// dialog; one still open afterwards fails the test and is rejected.
// Returns what `run` returned.
int WhileModal(const std::function<int()>& run, const std::function<void(QWidget& modal)>& script);

// Once a popup (a menu) shows, runs the script on it inside the popup's
// loop; returns at once. The script must close the popup.
void WhenPopupShows(std::function<void(QWidget& popup)> script);

// Once a modal window other than the one running now shows, runs the script
// on it inside its loop; returns at once. For a dialog that opens after the
// one a WhileModal script is acting in has closed. The script must end it.
void WhenModalShows(std::function<void(QWidget& modal)> script);

}  // namespace platform::ui::testing
