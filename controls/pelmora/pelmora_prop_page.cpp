/*
 * Builds the "General" property page as a fixed-layout widget and moves values between its fields
 * and a control's properties. The constructor places every child in dialog units scaled through
 * CResizeStandards and names each input after its control id. Load reads four properties by
 * dispatch id into the fields, and Apply writes them back in the same order. The page keeps no
 * reference to the control, so each call takes the one it should work on.
 */
#include "controls/pelmora/pelmora_prop_page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "common/resize_standards.h"
#include "controls/pelmora/pelmora_ids.h"
#include "platform/com/com.h"

namespace {

// Dialog units of the page's 8-point font: 4 across and 8 down per character cell.
struct DialogUnits {
  const CResizeStandards& standards;
  QRect operator()(int x, int y, int w, int h) const {
    // Each unit is a quarter of 6 pixels across and an eighth of 13 down, multiplied before
    // dividing; x = 7 gives 7 * 6 / 4 = 10 and y = 7 gives 91 / 8 = 11, both then passed through
    // S.
    auto across = [&](int n) { return standards.S(n * 6 / 4); };
    auto down = [&](int n) { return standards.S(n * 13 / 8); };
    return {across(x), down(y), across(w), down(h)};
  }
};

template <class W>
W* Place(W* widget, int id, const QRect& where) {
  // Labels pass 0 and stay unnamed; inputs get their numeric control id as object name.
  if (id != 0) widget->setObjectName(QString::number(id));
  widget->setGeometry(where);
  return widget;
}

}  // namespace

CPelmoraPropPage::CPelmoraPropPage(QWidget* parent) : QWidget(parent) {
  const CResizeStandards standards;
  const DialogUnits du{standards};
  setObjectName(QString::number(IDD));
  setWindowTitle("General");
  setFont(standards.StandardFont().Qt());
  const QRect page = du(0, 0, 250, 110);
  setMinimumSize(page.size());

  showToolTip_ = Place(new QCheckBox("Show ToolTip", this), IDC_SHOWTOOLTIP, du(7, 7, 65, 14));
  Place(new QLabel("ToolTip text", this), 0, du(7, 27, 42, 14));
  toolTipText_ = Place(new QLineEdit(this), IDC_TOOLTIPTEXT, du(59, 27, 184, 14));
  xpTheme_ = Place(new QCheckBox("XPTheming", this), IDC_XPTHEME, du(7, 54, 70, 14));
  Place(new QLabel("Font Size :", this), 0, du(93, 54, 37, 14));
  fontSize_ = Place(new QLineEdit(this), IDC_FONTSIZE, du(134, 54, 29, 14));
  // With two characters and only digits, the field holds 0 to 99 or nothing at all.
  fontSize_->setMaxLength(2);
  fontSize_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), fontSize_));
  auto* about = Place(new QLabel("Pelmora reminder picker, version 1.0", this), 0, du(7, 89, 236, 14));
  about->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

  // Shown until Load replaces them with the control's values.
  xpTheme_->setChecked(true);
  fontSize_->setText("13");
}

void CPelmoraPropPage::Load(platform::com::Control& control) {
  // std::get throws if a property comes back as another type than the one listed with its dispatch
  // id.
  toolTipText_->setText(QString::fromStdString(std::get<std::string>(control.GetProperty(pelmora::DISPID_ToolTipText))));
  showToolTip_->setChecked(std::get<bool>(control.GetProperty(pelmora::DISPID_ShowToolTip)));
  xpTheme_->setChecked(std::get<bool>(control.GetProperty(pelmora::DISPID_XPTheme)));
  fontSize_->setText(QString::number(std::get<std::int32_t>(control.GetProperty(pelmora::DISPID_FontSize))));
}

void CPelmoraPropPage::Apply(platform::com::Control& control) {
  control.SetProperty(pelmora::DISPID_ToolTipText, toolTipText_->text().toStdString());
  control.SetProperty(pelmora::DISPID_ShowToolTip, showToolTip_->isChecked());
  control.SetProperty(pelmora::DISPID_XPTheme, xpTheme_->isChecked());
  bool isNumber = false;
  // An empty field fails toInt and leaves isNumber false; "07" gives 7.
  const int fontSize = fontSize_->text().toInt(&isNumber);
  // An emptied field is no size: the control keeps its own.
  if (isNumber) control.SetProperty(pelmora::DISPID_FontSize, std::int32_t{fontSize});
}
