// The control's property page "General": graphic image, tooltip switch and
// tooltip text, and the frame that runs it for the "Properties" verb.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quandel {

class CQuandelCtrl;

class CQuandelPropPage final : public QWidget {
 public:
  explicit CQuandelPropPage(QWidget* parent = nullptr);

  // Fields from the control's properties, and back in the order 201, 202, 203.
  void LoadFrom(const CQuandelCtrl& control);
  void ApplyTo(CQuandelCtrl& control) const;

  // Runs the page modally over the control; on OK the fields are applied.
  static void Run(CQuandelCtrl& control);

 private:
  QComboBox* image_;
  QCheckBox* showToolTip_;
  QLineEdit* toolTipText_;
};

}  // namespace quandel
