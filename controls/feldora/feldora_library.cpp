// Feldora.ocx: the date picker's dispatch by id, its property page and
// the four exports.
#include <QSpinBox>

#include "controls/feldora/feldora_ctrl.h"
#include "controls/feldora/feldora_ids.h"
#include "platform/com/control_library.h"
#include "platform/com/dispatch.h"
#include "platform/com/registration.h"
#include "platform/ui/font.h"
#include "platform/ui/property_page_form.h"

namespace feldora {
namespace {

using namespace platform::com;

// Passed to WidgetControl, and with the dispatch id to ValueAs and ThrowUnknownProperty.
const char kName[] = "Feldora";

// The "Properties" verb: the shown date, the range and the font height.
void RunPropertyPage(CFeldoraCtrl& ctrl) {
  platform::ui::PropertyPageForm page(ctrl.window(), "Feldora Properties");
  QLineEdit& date = page.AddText("Date (MMDDYYYY)", ctrl.DateText());
  QLineEdit& range = page.AddText("Range (earliest, latest)", ctrl.RangeText());
  // The spin box holds the height to 1 through 99, all of which SetFontHeight accepts.
  QSpinBox& height = page.AddNumber("Font height", ctrl.FontHeight(), 1, 99);
  if (!page.Run()) return;
  // The range goes first: were the date set first, a date in a newly widened range would be pulled
  // to the nearest date of the old range.
  ctrl.SetRangeText(page.TextOf(range));
  ctrl.SetDateText(page.TextOf(date));
  ctrl.SetFontHeight(height.value());
}

// Maps the seven ids of _DFeldora onto CFeldoraCtrl; year, month and day are read from the shown
// QDate rather than from the date text.
class CFeldoraObject final : public WidgetControl<CFeldoraCtrl> {
 public:
  explicit CFeldoraObject(const ControlSite& site) : WidgetControl(new CFeldoraCtrl(site), kName) {}

  Variant GetProperty(DispId id) override {
    CFeldoraCtrl& c = Ctrl();
    // Read once, so the three date parts always come from the same date.
    const QDate shown = c.date();
    switch (id) {
      // Integers go out as std::int32_t, the type these ids declare.
      case DISPID_FontHeight: return std::int32_t{c.FontHeight()};
      case DISPID_DateText: return c.DateText();
      case DISPID_Range: return c.RangeText();
      case DISPID_CalendarOpen: return c.IsCalendarOpen();
      case DISPID_Year: return std::int32_t{shown.year()};
      case DISPID_Month: return std::int32_t{shown.month()};
      case DISPID_Day: return std::int32_t{shown.day()};
      default: ThrowUnknownProperty(kName, id);
    }
  }

  // Only font height, date text and range are writable. A string that does not parse passes
  // ValueAs and is then ignored by the setter, leaving the control as it was without an error.
  void SetProperty(DispId id, const Variant& value) override {
    CFeldoraCtrl& c = Ctrl();
    switch (id) {
      case DISPID_FontHeight: c.SetFontHeight(ValueAs<std::int32_t>(value, kName, id)); break;
      case DISPID_DateText: c.SetDateText(ValueAs<std::string>(value, kName, id)); break;
      case DISPID_Range: c.SetRangeText(ValueAs<std::string>(value, kName, id)); break;
      default: ThrowUnknownProperty(kName, id);  // 5 to 8 are read only
    }
  }

  void ShowPropertyPage() override { RunPropertyPage(Ctrl()); }
};

// Type library version 1.0, locale "409", listing the dispatch and event interfaces under their
// ids.
const TypeLibInfo kTypeLib{LIBID_FELDORALib,
                           "1.0",
                           "409",
                           "Feldora ActiveX Control module",
                           "Feldora.hlp",
                           {{DIID__DFeldora, "_DFeldora"}, {DIID__DFeldoraEvents, "_DFeldoraEvents"}}};

// Pairs the control's class id and prog id with the class id of its property page.
const ControlClassInfo kControlClass{CLSID_Feldora,         "Feldora Control", kFeldoraProgId, "131473", "1.0",
                                     CLSID_FeldoraPropPage, "Feldora Property Page"};

}  // namespace
}  // namespace feldora

// Builds the library's entry points from the object class, its class id and the two registration
// tables above.
TAVLO_CONTROL_LIBRARY_EXPORTS(feldora::CFeldoraObject, feldora::CLSID_Feldora, feldora::kTypeLib, feldora::kControlClass)
