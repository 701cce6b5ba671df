// Property page of the toolbar button.
#include "controls/quandel/quandel_prop_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/resize_standards.h"
#include "controls/quandel/quandel_ctrl.h"
#include "controls/quandel/quandel_ids.h"

namespace quandel {

namespace {

// Object names of the three fields; Place sets them, and tests find the fields with findChild by
// these strings.
constexpr int kIdImage = 201;
constexpr int kIdShowToolTip = 202;
constexpr int kIdToolTipText = 203;

// Dialog units of the page's 8-point font: 4 horizontal units are 6 pixels
// and 8 vertical units 13 pixels at 96 dots per inch.
class DialogUnits final {
 public:
  // Widths and x use 6 pixels per 4 units and heights and y use 13 per 8, with integer division,
  // before CResizeStandards scales them. For example, 250 by 110 units gives 375 by 178 pixels
  // before scaling.
  QRect operator()(int x, int y, int w, int h) const {
    return {Px(x, 6, 4), Px(y, 13, 8), Px(w, 6, 4), Px(h, 13, 8)};
  }

 private:
  int Px(int units, int pixels, int per) const { return standards_.S(units * pixels / per); }
  CResizeStandards standards_;
};

// A nonzero id becomes the widget's object name, while labels pass 0 and stay unnamed. The widget
// comes back with its own type, so callers keep it as a typed member.
template <typename W>
W* Place(W* widget, int id, const QRect& where) {
  if (id != 0) widget->setObjectName(QString::number(id));
  widget->setGeometry(where);
  return widget;
}

}  // namespace

CQuandelPropPage::CQuandelPropPage(QWidget* parent) : QWidget(parent) {
  const DialogUnits du;
  resize(du(0, 0, 250, 110).size());
  setFont(QFont("MS Sans Serif", 8));

  Place(new QLabel("Graphic image :", this), 0, du(7, 31, 51, 12));
  image_ = Place(new QComboBox(this), kIdImage, du(71, 31, 72, 12));
  // Editable so any name can be typed. NoInsert keeps typed text out of the list, and names not in
  // the list draw no image.
  image_->setEditable(true);
  image_->addItems({kImageLeftArrow, kImageRightArrow, kImageToday});
  image_->setInsertPolicy(QComboBox::NoInsert);

  showToolTip_ = Place(new QCheckBox("Show Tool Tip ", this), kIdShowToolTip, du(7, 66, 61, 12));
  // Right-to-left puts the box after the text "Show Tool Tip".
  showToolTip_->setLayoutDirection(Qt::RightToLeft);
  Place(new QLabel("Tool Tip Text ", this), 0, du(87, 66, 47, 12));
  toolTipText_ = Place(new QLineEdit(this), kIdToolTipText, du(147, 66, 96, 12));

  auto* about = Place(new QLabel("Quandel Control, version 1.0", this), 0, du(7, 89, 236, 14));
  about->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void CQuandelPropPage::LoadFrom(const CQuandelCtrl& control) {
  // setEditText shows the stored name even when it is not one of the listed items.
  image_->setEditText(QString::fromStdString(control.GraphicImage()));
  showToolTip_->setChecked(control.ShowToolTip());
  toolTipText_->setText(QString::fromStdString(control.ToolTipText()));
}

void CQuandelPropPage::ApplyTo(CQuandelCtrl& control) const {
  // Applies the image, then the tooltip switch, then the text, whatever was typed.
  control.SetGraphicImage(image_->currentText().toStdString());
  control.SetShowToolTip(showToolTip_->isChecked());
  control.SetToolTipText(toolTipText_->text().toStdString());
}

void CQuandelPropPage::Run(CQuandelCtrl& control) {
  // The frame lives on the stack over the control's top-level window, so it and its children are
  // destroyed when Run returns. The page starts without a parent until addTab hands it to the
  // tabs.
  QDialog frame(control.window());
  frame.setWindowTitle("Quandel Control Properties");
  auto* tabs = new QTabWidget(&frame);
  auto* page = new CQuandelPropPage;
  page->LoadFrom(control);
  tabs->addTab(page, "General");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &frame);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &frame, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &frame, &QDialog::reject);
  auto* layout = new QVBoxLayout(&frame);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
  // exec blocks until OK or Cancel. Only an accepted dialog writes back, so Cancel or closing
  // leaves the control as it was, and FontSize is never touched.
  if (frame.exec() == QDialog::Accepted) page->ApplyTo(control);
}

}  // namespace quandel
