// The library's four exports: the class factory, the unload check and
// self-registration.
#include <memory>

#include "controls/pelmora/pelmora_dispatch.h"
#include "controls/pelmora/pelmora_ids.h"
#include "controls/pelmora/type_library.h"
#include "platform/com/registration.h"

namespace {

// Makes one CPelmoraDispatch per requested instance, for the site it is given.
class CPelmoraFactory final : public platform::com::ClassFactory {
 public:
  std::unique_ptr<platform::com::Control> CreateInstance(const platform::com::ControlSite& site) override {
    return std::make_unique<CPelmoraDispatch>(site);
  }
};

}  // namespace

TAVLO_COM_EXPORT platform::com::HRESULT DllGetClassObject(const platform::com::Guid* clsid,
                                                          platform::com::ClassFactory** factory) {
  // A single static factory serves every request and is handed out by address.
  static CPelmoraFactory pelmoraFactory;
  if (!factory) return platform::com::E_FAIL;
  *factory = nullptr;
  // The out pointer is nulled before the class id is checked, so a caller sees null on every
  // failure. A null or foreign class id is refused.
  if (!clsid || *clsid != pelmora::CLSID_Pelmora) return platform::com::CLASS_E_CLASSNOTAVAILABLE;
  *factory = &pelmoraFactory;
  return platform::com::S_OK;
}

TAVLO_COM_EXPORT platform::com::HRESULT DllCanUnloadNow() {
  // The count rises in each CPelmoraDispatch constructor and falls in its destructor. Unloading is
  // allowed only at zero.
  return CPelmoraDispatch::LiveInstances() == 0 ? platform::com::S_OK : platform::com::S_FALSE;
}

TAVLO_COM_EXPORT platform::com::HRESULT DllRegisterServer() {
  // The library finds its own file from the address of one of its functions. It registers that
  // path with the type library and class.
  const std::string path = platform::com::LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
  return platform::com::RegisterControlLibrary(pelmora::TypeLibrary(), pelmora::ControlClass(), path);
}

TAVLO_COM_EXPORT platform::com::HRESULT DllUnregisterServer() {
  return platform::com::UnregisterControlLibrary(pelmora::TypeLibrary(), pelmora::ControlClass());
}
