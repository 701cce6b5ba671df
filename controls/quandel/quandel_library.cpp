// The four exports of Quandel.ocx: class factory, unload test and
// self-registration of the type library and both classes.
#include <memory>

#include "controls/quandel/quandel_ids.h"
#include "controls/quandel/quandel_object.h"
#include "platform/com/registration.h"
#include "platform/ui/font.h"

using platform::com::HRESULT;

namespace quandel {

namespace {

// Loads the standard fonts before each control object is constructed.
class CQuandelFactory final : public platform::com::ClassFactory {
 public:
  std::unique_ptr<platform::com::Control> CreateInstance(const platform::com::ControlSite& site) override {
    platform::ui::LoadStandardFonts();
    return std::make_unique<CQuandelObject>(site);
  }
};

// One static factory serves every request; DllGetClassObject hands out its address, not a new
// object.
CQuandelFactory factory;

// The type library record: its id, version, locale, help string and file, and the two dispatch
// interfaces it registers.
const platform::com::TypeLibInfo kTypeLib{LIBID_QUANDELLib,
                                          "1.0",
                                          "409",
                                          "Quandel ActiveX Control module",
                                          "Quandel.hlp",
                                          {{DIID__DQuandel, "_DQuandel"}, {DIID__DQuandelEvents, "_DQuandelEvents"}}};

// Ties the control's class id, names and version to its property page class for registration.
const platform::com::ControlClassInfo kControlClass{
    CLSID_Quandel, "Quandel Control", "QUANDEL.QuandelCtrl.1", "131473", "1.0",
    CLSID_QuandelPropPage, "Quandel Property Page"};

}  // namespace

}  // namespace quandel

TAVLO_COM_EXPORT HRESULT DllGetClassObject(const platform::com::Guid* clsid,
                                                                 platform::com::ClassFactory** factory) {
  // A null out pointer fails at once. Otherwise the pointer is cleared first, so a caller sees
  // null on any failure.
  if (factory == nullptr) return platform::com::E_FAIL;
  *factory = nullptr;
  // Only CLSID_Quandel is served; a null or other class id is refused.
  if (clsid == nullptr || *clsid != quandel::CLSID_Quandel) return platform::com::CLASS_E_CLASSNOTAVAILABLE;
  *factory = &quandel::factory;
  return platform::com::S_OK;
}

TAVLO_COM_EXPORT HRESULT DllCanUnloadNow() {
  // The library may unload only while no CQuandelObject is alive.
  return quandel::CQuandelObject::LiveCount() == 0 ? platform::com::S_OK : platform::com::S_FALSE;
}

TAVLO_COM_EXPORT HRESULT DllRegisterServer() {
  // Registers against the path of the module holding this very function, found from the function's
  // own address.
  return platform::com::RegisterControlLibrary(quandel::kTypeLib, quandel::kControlClass,
                                               platform::com::LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

TAVLO_COM_EXPORT HRESULT DllUnregisterServer() {
  // Unregisters from the same two records that registration wrote.
  return platform::com::UnregisterControlLibrary(quandel::kTypeLib, quandel::kControlClass);
}
