// Brovik.ocx: the push button's dispatch by id, its property page and the
// four exports.
#include "controls/brovik/brovik_ctrl.h"
#include "controls/brovik/brovik_ids.h"
#include "platform/com/control_library.h"
#include "platform/com/dispatch.h"
#include "platform/com/registration.h"
#include "platform/ui/font.h"
#include "platform/ui/property_page_form.h"

namespace brovik {
namespace {

using namespace platform::com;

// Passed to WidgetControl, and with the dispatch id to ValueAs and ThrowUnknownProperty.
const char kName[] = "Brovik";

// The "Properties" verb: caption, tool tip and picture.
void RunPropertyPage(CBrovikCtrl& ctrl) {
  platform::ui::PropertyPageForm page(ctrl.window(), "Brovik Properties");
  QLineEdit& caption = page.AddText("Caption", ctrl.Caption());
  QLineEdit& toolTip = page.AddText("Tool tip", ctrl.ToolTipText());
  // The empty first choice lets the page clear the picture, which then shows nothing.
  QComboBox& picture = page.AddChoice(
      "Picture", {"", kPictureDiskette, kPictureCube, kPicturePrint, kPictureX, kPictureOccurrence}, ctrl.Picture());
  // A cancelled page changes nothing; only a confirmed one writes back, through the same setters
  // the dispatch uses.
  if (!page.Run()) return;
  ctrl.SetCaption(page.TextOf(caption));
  ctrl.SetToolTipText(page.TextOf(toolTip));
  ctrl.SetPicture(page.TextOf(picture));
}

// Maps the five ids of _DBrovik onto CBrovikCtrl, whose window is created from the site and handed
// to WidgetControl.
class CBrovikObject final : public WidgetControl<CBrovikCtrl> {
 public:
  explicit CBrovikObject(const ControlSite& site) : WidgetControl(new CBrovikCtrl(site), kName) {}

  // Each known id returns the control's current value as a Variant; any other id goes to
  // ThrowUnknownProperty.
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

  // Every property is writable. ValueAs converts the Variant to the property's type, with kName
  // and id for its error: a string for caption, picture and tool tip, a bool for On and a Color
  // for the back colour.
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

// Type library version 1.0, locale "409", listing the dispatch and event interfaces under their
// ids.
const TypeLibInfo kTypeLib{LIBID_BROVIKLib,
                           "1.0",
                           "409",
                           "Brovik ActiveX Control module",
                           "Brovik.hlp",
                           {{DIID__DBrovik, "_DBrovik"}, {DIID__DBrovikEvents, "_DBrovikEvents"}}};

// Pairs the control's class id and prog id with the class id of its property page.
const ControlClassInfo kControlClass{CLSID_Brovik,         "Brovik Control", kBrovikProgId, "131473", "1.0",
                                     CLSID_BrovikPropPage, "Brovik Property Page"};

}  // namespace
}  // namespace brovik

// Builds the library's entry points from the object class, its class id and the two registration
// tables above.
TAVLO_CONTROL_LIBRARY_EXPORTS(brovik::CBrovikObject, brovik::CLSID_Brovik, brovik::kTypeLib, brovik::kControlClass)
