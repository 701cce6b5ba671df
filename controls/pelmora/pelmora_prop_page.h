// The "General" property page: tooltip, themed look and font size.
#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace platform::com {
class Control;
}

class CPelmoraPropPage final : public QWidget {
 public:
  static constexpr int IDD = 200;
  static constexpr int IDC_SHOWTOOLTIP = 202;
  static constexpr int IDC_TOOLTIPTEXT = 203;
  static constexpr int IDC_XPTHEME = 204;
  static constexpr int IDC_FONTSIZE = 205;

  explicit CPelmoraPropPage(QWidget* parent);
  CPelmoraPropPage(const CPelmoraPropPage&) = delete;
  CPelmoraPropPage& operator=(const CPelmoraPropPage&) = delete;

  // Fields from the control's properties, and back.
  void Load(platform::com::Control& control);
  void Apply(platform::com::Control& control);

 private:
  QLineEdit* toolTipText_;
  QCheckBox* showToolTip_;
  QCheckBox* xpTheme_;
  QLineEdit* fontSize_;
};
