// Dispatch of the toolbar button's properties by id.
#include "controls/quandel/quandel_object.h"

#include <atomic>

#include "controls/quandel/quandel_ids.h"
#include "controls/quandel/quandel_prop_page.h"

using platform::com::ComError;
using platform::com::DispId;
using platform::com::Variant;

namespace quandel {

namespace {

// Incremented by each constructor and decremented by each destructor, so DllCanUnloadNow sees zero
// only when every object is gone.
std::atomic<int> liveObjects{0};

// Accepts only the variant alternative T itself, with no conversion. For example, an int32 written
// to ShowToolTip throws DISP_E_TYPEMISMATCH naming id 2.
template <typename T>
const T& As(const Variant& value, DispId id) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  throw ComError(platform::com::DISP_E_TYPEMISMATCH, "Quandel: wrong type for property " + std::to_string(id));
}

[[noreturn]] void UnknownProperty(DispId id) {
  throw ComError(platform::com::DISP_E_MEMBERNOTFOUND, "Quandel: no property " + std::to_string(id));
}

}  // namespace

// FromBag runs before the widget exists. A wrongly typed stored value throws here, so no control
// is built and the count is not raised.
CQuandelObject::CQuandelObject(const platform::com::ControlSite& site)
    : ctrl_(new CQuandelCtrl(site, StoredProperties::FromBag(site.stored))) {
  ++liveObjects;
}

CQuandelObject::~CQuandelObject() {
  // If the host already destroyed the widget, the guarded pointer is null and the delete does
  // nothing.
  delete ctrl_.data();
  --liveObjects;
}

int CQuandelObject::LiveCount() { return liveObjects; }

QWidget* CQuandelObject::Widget() { return ctrl_.data(); }

CQuandelCtrl& CQuandelObject::Ctrl() {
  // Once the window is gone, every property call and the verb fail with E_FAIL instead of touching
  // a dead widget.
  if (ctrl_.isNull()) throw ComError(platform::com::E_FAIL, "Quandel: the control window is gone");
  return *ctrl_;
}

Variant CQuandelObject::GetProperty(DispId id) {
  CQuandelCtrl& c = Ctrl();
  switch (id) {
    case DISPID_GraphicImage: return c.GraphicImage();
    case DISPID_ShowToolTip: return c.ShowToolTip();
    case DISPID_ToolTipText: return c.ToolTipText();
    // Returned as int32, the same type SetProperty requires, so a value read back can be written
    // again.
    case DISPID_FontSize: return std::int32_t{c.FontSize()};
    default: UnknownProperty(id);
  }
}

// The value's type is checked before the setter runs, so a mismatched variant leaves the control
// unchanged.
void CQuandelObject::SetProperty(DispId id, const Variant& value) {
  CQuandelCtrl& c = Ctrl();
  switch (id) {
    case DISPID_GraphicImage: c.SetGraphicImage(As<std::string>(value, id)); break;
    case DISPID_ShowToolTip: c.SetShowToolTip(As<bool>(value, id)); break;
    case DISPID_ToolTipText: c.SetToolTipText(As<std::string>(value, id)); break;
    case DISPID_FontSize: c.SetFontSize(As<std::int32_t>(value, id)); break;
    default: UnknownProperty(id);
  }
}

void CQuandelObject::ShowPropertyPage() { CQuandelPropPage::Run(Ctrl()); }

}  // namespace quandel
