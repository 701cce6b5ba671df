/*
 * Exposes the bell picker to the container. The constructor makes the widget from the site, places
 * it and applies the stored properties. Property ids are checked against the property table and
 * then mapped to the widget's getters and setters, with exact type checks. A shared count of live
 * instances lets the library decide on unloading. The property sheet is modal and applies its page
 * only on OK.
 */
#include "controls/pelmora/pelmora_dispatch.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>
#include <atomic>

#include "controls/pelmora/pelmora_ctrl.h"
#include "controls/pelmora/pelmora_ids.h"
#include "controls/pelmora/pelmora_prop_page.h"
#include "controls/pelmora/type_library.h"

namespace {

using platform::com::ComError;
using platform::com::Variant;

// Read by DllCanUnloadNow.
std::atomic<int> liveInstances{0};

// The value as the property's type wants it; throws for any other type.
template <class T>
const T& Expect(const Variant& value, std::string_view property) {
  // Only the exact alternative is accepted. An int32 handed to a bool property, for example,
  // throws DISP_E_TYPEMISMATCH.
  if (const T* typed = std::get_if<T>(&value)) return *typed;
  throw ComError(platform::com::DISP_E_TYPEMISMATCH, "wrong type for " + std::string(property));
}

const pelmora::PropertyInfo& Property(platform::com::DispId id) {
  // Unknown ids fail here, before either switch, so the switches' default branches only ever see
  // known ids.
  if (const pelmora::PropertyInfo* p = pelmora::FindProperty(id)) return *p;
  throw ComError(platform::com::DISP_E_MEMBERNOTFOUND, "Pelmora has no property " + std::to_string(id));
}

}  // namespace

CPelmoraDispatch::CPelmoraDispatch(const platform::com::ControlSite& site)
    : ctrl_(new CPelmoraCtrl(site.parent, site.controlId, site.events)) {
  ++liveInstances;
  ctrl_->setObjectName(QString::number(site.controlId));
  ctrl_->setGeometry(site.rect.left, site.rect.top, site.rect.Width(), site.rect.Height());
  // Stored properties, in their exchange order; absent ones keep defaults.
  for (const char* name : {"ShowToolTip", "ToolTipText", "XPTheme", "FontSize"}) {
    const auto stored = site.stored.find(name);
    if (stored == site.stored.end()) continue;
    for (const pelmora::PropertyInfo& p : pelmora::DispatchProperties()) {
      // Stored values are matched by name to the property table and go through SetProperty, with
      // the same type checks as calls from outside.
      if (p.name == name) SetProperty(p.dispid, stored->second);
    }
  }
  // Shown only after its geometry and stored properties are in place.
  ctrl_->show();
}

CPelmoraDispatch::~CPelmoraDispatch() {
  // ctrl_ is a guarded pointer, so if the widget was already destroyed with its parent this
  // deletes null.
  delete ctrl_.data();
  --liveInstances;
}

int CPelmoraDispatch::LiveInstances() { return liveInstances; }

CPelmoraCtrl& CPelmoraDispatch::Ctrl() {
  // Every property access fails with E_FAIL once the widget is gone.
  if (!ctrl_) throw ComError(platform::com::E_FAIL, "the Pelmora window is gone");
  return *ctrl_;
}

QWidget* CPelmoraDispatch::Widget() { return ctrl_.data(); }

Variant CPelmoraDispatch::GetProperty(platform::com::DispId id) {
  const pelmora::PropertyInfo& p = Property(id);
  CPelmoraCtrl& c = Ctrl();
  switch (p.dispid) {
    case pelmora::DISPID_ToolTipText: return c.ToolTipText();
    case pelmora::DISPID_ShowToolTip: return c.ShowToolTip();
    case pelmora::DISPID_Highlite: return c.Highlite();
    case pelmora::DISPID_XPTheme: return c.XPTheme();
    case pelmora::DISPID_FontSize: return std::int32_t{c.FontSize()};
    case pelmora::DISPID_ReminderTime: return c.ReminderTime();
    // Every known id not listed above reaches this branch and reads DropedDown.
    default: return c.DropedDown();
  }
}

void CPelmoraDispatch::SetProperty(platform::com::DispId id, const Variant& value) {
  const pelmora::PropertyInfo& p = Property(id);
  CPelmoraCtrl& c = Ctrl();
  switch (p.dispid) {
    case pelmora::DISPID_ToolTipText: c.SetToolTipText(Expect<std::string>(value, p.name)); break;
    case pelmora::DISPID_ShowToolTip: c.SetShowToolTip(Expect<bool>(value, p.name)); break;
    case pelmora::DISPID_Highlite: c.SetHighlite(Expect<bool>(value, p.name)); break;
    case pelmora::DISPID_XPTheme: c.SetXPTheme(Expect<bool>(value, p.name)); break;
    case pelmora::DISPID_FontSize: c.SetFontSize(Expect<std::int32_t>(value, p.name)); break;
    case pelmora::DISPID_ReminderTime: c.SetReminderTime(Expect<std::string>(value, p.name)); break;
    default: c.SetDropedDown(Expect<bool>(value, p.name)); break;
  }
}

void CPelmoraDispatch::ShowPropertyPage() {
  CPelmoraCtrl& c = Ctrl();
  // The dialog owns its layout, page and buttons through Qt parenting. Its parent is the control's
  // window. The page is loaded from this object, and Apply runs only when the dialog is accepted.
  QDialog sheet(c.window());
  sheet.setWindowTitle("Pelmora Control Properties");
  auto* layout = new QVBoxLayout(&sheet);
  auto* page = new CPelmoraPropPage(&sheet);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &sheet);
  layout->addWidget(page);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
  page->Load(*this);
  if (sheet.exec() == QDialog::Accepted) page->Apply(*this);
}
