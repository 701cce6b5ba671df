// The plain property page of a control library: labelled fields in a form,
// OK and Cancel, run modally over the control's window.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QDialog;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace platform::ui {

class PropertyPageForm final {
 public:
  PropertyPageForm(QWidget* parent, const std::string& title);
  ~PropertyPageForm();
  PropertyPageForm(const PropertyPageForm&) = delete;
  PropertyPageForm& operator=(const PropertyPageForm&) = delete;

  // Each adds a labelled field showing the value; read it after Run().
  QLineEdit& AddText(const char* label, const std::string& value);
  QSpinBox& AddNumber(const char* label, int value, int minimum, int maximum);
  QComboBox& AddChoice(const char* label, const std::vector<std::string>& choices, const std::string& value);

  // True when the user closed the page with OK.
  bool Run();

  static std::string TextOf(const QLineEdit& field);
  static std::string TextOf(const QComboBox& field);

 private:
  std::unique_ptr<QDialog> page_;
};

}  // namespace platform::ui
