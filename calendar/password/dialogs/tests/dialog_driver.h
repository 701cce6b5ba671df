// Plays the user's part in a modal dialog from inside its own loop: typing
// and clicking through Qt's input simulation into the running dialog.
#pragma once

#include <QString>
#include <functional>
#include <initializer_list>

class QDialog;
class QLineEdit;
class QWidget;

namespace password_testing {

struct Played {
  bool ran = false;       // a modal dialog ran
  bool leftOpen = false;  // the script ended with the dialog still open
};

// Calls start, which runs a modal dialog, and plays script against that
// dialog once it runs. A dialog the script leaves open is then rejected so
// that start returns.
Played PlayModal(const std::function<void()>& start, const std::function<void(QDialog&)>& script);

QLineEdit* Edit(QDialog& dialog, int id);
QWidget* Control(QDialog& dialog, int id);
// Types into the field that has the focus.
void Type(const QString& text);
void Key(int key);
// Types each text into the focused field and Tab to the next.
void Fill(std::initializer_list<QString> texts);
void Click(QDialog& dialog, int id);
int FocusId();

}  // namespace password_testing
