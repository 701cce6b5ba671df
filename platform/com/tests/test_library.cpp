// A control library for the host tests, built three ways:
//   COM_TEST_WORKING   all four exports; one class whose control keeps its
//                      properties in a map (no widget)
//   COM_TEST_BARE      a class object but no registration exports
//   COM_TEST_CLASSLESS registration exports, but the factory knows no class
#include <map>

#include "platform/com/com.h"
#include "platform/com/registration.h"
#include "test_library_ids.h"

namespace {

using namespace platform::com;

class MapControl final : public Control {
 public:
  explicit MapControl(const ControlSite& site) : properties_{{1, std::string("stored")}} {
    if (auto it = site.stored.find("Value"); it != site.stored.end()) properties_[1] = it->second;
  }
  QWidget* Widget() override { return nullptr; }
  Variant GetProperty(DispId id) override {
    auto it = properties_.find(id);
    if (it == properties_.end()) throw ComError(DISP_E_MEMBERNOTFOUND, "no such property");
    return it->second;
  }
  void SetProperty(DispId id, const Variant& value) override {
    if (!properties_.contains(id)) throw ComError(DISP_E_MEMBERNOTFOUND, "no such property");
    properties_[id] = value;
  }
  void ShowPropertyPage() override {}

 private:
  std::map<DispId, Variant> properties_;
};

class MapFactory final : public ClassFactory {
 public:
  std::unique_ptr<Control> CreateInstance(const ControlSite& site) override {
    return std::make_unique<MapControl>(site);
  }
};

[[maybe_unused]] const TypeLibInfo kTypeLib{com_test::kLibId, "1.0", "409", "Test control module", "Test.hlp"};
[[maybe_unused]] const ControlClassInfo kClass{com_test::kClsid, "Test Control", "COMTEST.TestCtrl.1", "131473",
                                               "1.0", com_test::kPageClsid, "Test Property Page"};

}  // namespace

TAVLO_COM_EXPORT HRESULT DllGetClassObject(const Guid* clsid, ClassFactory** factory) {
  static MapFactory instance;
#ifndef COM_TEST_CLASSLESS
  if (clsid && *clsid == com_test::kClsid) {
    *factory = &instance;
    return S_OK;
  }
#endif
  (void)clsid;
  *factory = nullptr;
  return CLASS_E_CLASSNOTAVAILABLE;
}

TAVLO_COM_EXPORT HRESULT DllCanUnloadNow() { return S_FALSE; }

#ifndef COM_TEST_BARE
TAVLO_COM_EXPORT HRESULT DllRegisterServer() {
  return RegisterControlLibrary(kTypeLib, kClass, LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)));
}

TAVLO_COM_EXPORT HRESULT DllUnregisterServer() { return UnregisterControlLibrary(kTypeLib, kClass); }
#endif
