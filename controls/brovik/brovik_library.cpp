// Brovik.ocx: the push button's dispatch by id, its property page and the
// four exports.
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

#include "controls/brovik/brovik_ctrl.h"
#include "controls/brovik/brovik_ids.h"
#include "platform/com/control_library.h"
#include "platform/com/dispatch.h"
#include "platform/com/registration.h"
#include "platform/ui/font.h"

namespace brovik {
namespace {

using namespace platform::com;

const char kName[] = "Brovik";

// The "Properties" verb: caption, tool tip and picture.
void RunPropertyPage(CBrovikCtrl& ctrl) {
  QDialog page(ctrl.window());
  page.setWindowTitle("Brovik Properties");
  auto* form = new QFormLayout(&page);
  auto* caption = new QLineEdit(QString::fromStdString(ctrl.Caption()), &page);
  auto* toolTip = new QLineEdit(QString::fromStdString(ctrl.ToolTipText()), &page);
  auto* picture = new QComboBox(&page);
  picture->setEditable(true);
  picture->addItems({"", kPictureDiskette, kPictureCube, kPicturePrint, kPictureX, kPictureOccurrence});
  picture->setCurrentText(QString::fromStdString(ctrl.Picture()));
  form->addRow("Caption", caption);
  form->addRow("Tool tip", toolTip);
  form->addRow("Picture", picture);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &page);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &page, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &page, &QDialog::reject);
  if (page.exec() != QDialog::Accepted) return;
  ctrl.SetCaption(caption->text().toStdString());
  ctrl.SetToolTipText(toolTip->text().toStdString());
  ctrl.SetPicture(picture->currentText().toStdString());
}

class CBrovikObject final : public WidgetControl<CBrovikCtrl> {
 public:
  explicit CBrovikObject(const ControlSite& site) : WidgetControl(new CBrovikCtrl(site), kName) {}

  Variant GetProperty(DispId id) override {
    CBrovikCtrl& c = Ctrl();
    switch (id) {
      case DISPID_Caption: return c.Caption();
      case DISPID_Picture: return c.Picture();
      case DISPID_ToolTipText: return c.ToolTipText();
      case DISPID_On: return c.On();
      case DISPID_BackColor: return c.BackColor();
      default: ThrowUnknownProperty(kName, id);
    }
  }

  void SetProperty(DispId id, const Variant& value) override {
    CBrovikCtrl& c = Ctrl();
    switch (id) {
      case DISPID_Caption: c.SetCaption(ValueAs<std::string>(value, kName, id)); break;
      case DISPID_Picture: c.SetPicture(ValueAs<std::string>(value, kName, id)); break;
      case DISPID_ToolTipText: c.SetToolTipText(ValueAs<std::string>(value, kName, id)); break;
      case DISPID_On: c.SetOn(ValueAs<bool>(value, kName, id)); break;
      case DISPID_BackColor: c.SetBackColor(ValueAs<Color>(value, kName, id)); break;
      default: ThrowUnknownProperty(kName, id);
    }
  }

  void ShowPropertyPage() override { RunPropertyPage(Ctrl()); }
};

const TypeLibInfo kTypeLib{LIBID_BROVIKLib,
                           "1.0",
                           "409",
                           "Brovik ActiveX Control module",
                           "Brovik.hlp",
                           {{DIID__DBrovik, "_DBrovik"}, {DIID__DBrovikEvents, "_DBrovikEvents"}}};

const ControlClassInfo kControlClass{CLSID_Brovik,         "Brovik Control", kBrovikProgId, "131473", "1.0",
                                     CLSID_BrovikPropPage, "Brovik Property Page"};

}  // namespace
}  // namespace brovik

TAVLO_CONTROL_LIBRARY_EXPORTS(brovik::CBrovikObject, brovik::CLSID_Brovik, brovik::kTypeLib, brovik::kControlClass)
