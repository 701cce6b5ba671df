// Lintaro.ocx: the hyperlink label's dispatch by id, its property page and
// the four exports.
#include <QSpinBox>

#include "controls/lintaro/lintaro_ctrl.h"
#include "controls/lintaro/lintaro_ids.h"
#include "platform/com/control_library.h"
#include "platform/com/dispatch.h"
#include "platform/com/registration.h"
#include "platform/ui/font.h"
#include "platform/ui/property_page_form.h"

namespace lintaro {
namespace {

using namespace platform::com;

const char kName[] = "Lintaro";

// The "Properties" verb: text, address and font height.
void RunPropertyPage(CLintaroCtrl& ctrl) {
  // Each field starts with the control's current value. The spin box only accepts font heights
  // from 1 to 99. When Run returns false, nothing is written back. On acceptance, the setters run
  // in this order: caption, address, font height.
  platform::ui::PropertyPageForm page(ctrl.window(), "Lintaro Properties");
  QLineEdit& caption = page.AddText("Text", ctrl.Caption());
  QLineEdit& address = page.AddText("Address", ctrl.Address());
  QSpinBox& height = page.AddNumber("Font height", ctrl.FontHeight(), 1, 99);
  if (!page.Run()) return;
  ctrl.SetCaption(page.TextOf(caption));
  ctrl.SetAddress(page.TextOf(address));
  ctrl.SetFontHeight(height.value());
}

// Adapts one CLintaroCtrl, built from the site, to the generic widget control. Properties are
// dispatched only by the three ids in lintaro_ids.h.
class CLintaroObject final : public WidgetControl<CLintaroCtrl> {
 public:
  explicit CLintaroObject(const ControlSite& site) : WidgetControl(new CLintaroCtrl(site), kName) {}

  Variant GetProperty(DispId id) override {
    CLintaroCtrl& c = Ctrl();
    switch (id) {
      case DISPID_Caption: return c.Caption();
      case DISPID_Address: return c.Address();
      // The font height is handed out as a 32-bit integer, matching the type named for
      // DISPID_FontHeight.
      case DISPID_FontHeight: return std::int32_t{c.FontHeight()};
      // Any id other than the three properties goes to ThrowUnknownProperty with the control's
      // name. No value is returned for it.
      default: ThrowUnknownProperty(kName, id);
    }
  }

  void SetProperty(DispId id, const Variant& value) override {
    CLintaroCtrl& c = Ctrl();
    switch (id) {
      // Each incoming value goes through ValueAs for the property's own type. The name and id are
      // passed along for its error.
      case DISPID_Caption: c.SetCaption(ValueAs<std::string>(value, kName, id)); break;
      case DISPID_Address: c.SetAddress(ValueAs<std::string>(value, kName, id)); break;
      case DISPID_FontHeight: c.SetFontHeight(ValueAs<std::int32_t>(value, kName, id)); break;
      default: ThrowUnknownProperty(kName, id);
    }
  }

  void ShowPropertyPage() override { RunPropertyPage(Ctrl()); }
};

// The type library is version 1.0 with locale "409". It lists the property interface and the event
// interface by id and name.
const TypeLibInfo kTypeLib{LIBID_LINTAROLib,
                           "1.0",
                           "409",
                           "Lintaro ActiveX Control module",
                           "Lintaro.hlp",
                           {{DIID__DLintaro, "_DLintaro"}, {DIID__DLintaroEvents, "_DLintaroEvents"}}};

const ControlClassInfo kControlClass{CLSID_Lintaro,         "Lintaro Control", kLintaroProgId, "131473", "1.0",
                                     CLSID_LintaroPropPage, "Lintaro Property Page"};

}  // namespace
}  // namespace lintaro

// One macro produces the library's exports from the object type, its class id, the type library
// and the class description.
TAVLO_CONTROL_LIBRARY_EXPORTS(lintaro::CLintaroObject, lintaro::CLSID_Lintaro, lintaro::kTypeLib, lintaro::kControlClass)
