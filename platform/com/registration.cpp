// Self-registration of a control library: the entries a type-library
// registration and a control class registration write under
// HKEY_CLASSES_ROOT, and their removal. The table is in registration.h.
#include "platform/com/registration.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/registry/registry.h"

namespace platform::com {
namespace {

namespace fs = std::filesystem;
namespace reg = platform::registry;
// Every key written or deleted here lies under the classes root, named once through this constant.
constexpr reg::Root kRoot = reg::Root::ClassesRoot;

// The class that marshals dispatch interfaces; a type-library registration
// names it for every dispatch interface it registers.
constexpr const char* kDispatchProxy = "{00020420-0000-0000-C000-000000000046}";

// Keys use the braced upper-case text of Guid::ToString, so TypeLib\{L} and CLSID\{C} match the
// table in registration.h exactly.
std::string TypeLibKey(const TypeLibInfo& typeLib) { return "TypeLib\\" + typeLib.libid.ToString(); }
std::string ClassKey(const Guid& clsid) { return "CLSID\\" + clsid.ToString(); }

void RegisterTypeLib(const TypeLibInfo& typeLib, const std::string& libraryPath) {
  // Every type-library value hangs below the version key, so one version can be removed while
  // others of the same libid stay.
  const std::string version = TypeLibKey(typeLib) + "\\" + typeLib.version;
  reg::SetString(kRoot, version, "", typeLib.helpString);
  reg::SetString(kRoot, version + "\\" + typeLib.locale + "\\win32", "", libraryPath);
  reg::SetString(kRoot, version + "\\FLAGS", "", std::to_string(typeLib.flags));
  // HELPDIR is the library's directory: /opt/app/X.ocx gives /opt/app.
  reg::SetString(kRoot, version + "\\HELPDIR", "", fs::path(libraryPath).parent_path().string());
  for (const InterfaceInfo& interface : typeLib.interfaces) {
    const std::string key = "Interface\\" + interface.iid.ToString();
    reg::SetString(kRoot, key, "", interface.name);
    reg::SetString(kRoot, key + "\\ProxyStubClsid", "", kDispatchProxy);
    reg::SetString(kRoot, key + "\\ProxyStubClsid32", "", kDispatchProxy);
    reg::SetString(kRoot, key + "\\TypeLib", "", typeLib.libid.ToString());
    reg::SetString(kRoot, key + "\\TypeLib", "Version", typeLib.version);
  }
}

void RegisterInprocServer(const std::string& classKey, const std::string& libraryPath) {
  reg::SetString(kRoot, classKey + "\\InprocServer32", "", libraryPath);
  reg::SetString(kRoot, classKey + "\\InprocServer32", "ThreadingModel", "Apartment");
}

void RegisterClasses(const TypeLibInfo& typeLib, const ControlClassInfo& control, const std::string& libraryPath) {
  const std::string key = ClassKey(control.clsid);
  reg::SetString(kRoot, key, "", control.userTypeName);
  reg::SetString(kRoot, key + "\\ProgID", "", control.progId);
  RegisterInprocServer(key, libraryPath);
  reg::SetString(kRoot, key + "\\ToolboxBitmap32", "", libraryPath + ", 1");
  reg::SetString(kRoot, key + "\\MiscStatus", "", "0");
  reg::SetString(kRoot, key + "\\MiscStatus\\1", "", control.miscStatus);
  // CreateKey rather than SetString, because this key holds no value and only its presence counts.
  reg::CreateKey(kRoot, key + "\\Control");
  reg::SetString(kRoot, key + "\\TypeLib", "", typeLib.libid.ToString());
  reg::SetString(kRoot, key + "\\Version", "", control.version);

  reg::SetString(kRoot, control.progId, "", control.userTypeName);
  reg::SetString(kRoot, control.progId + "\\CLSID", "", control.clsid.ToString());

  const std::string page = ClassKey(control.propertyPageClsid);
  reg::SetString(kRoot, page, "", control.propertyPageName);
  RegisterInprocServer(page, libraryPath);
}

void UnregisterTypeLib(const TypeLibInfo& typeLib) {
  const std::string key = TypeLibKey(typeLib);
  reg::DeleteKey(kRoot, key + "\\" + typeLib.version);
  // The libid key goes only when no version subkey or value is left; with 0.9 and 1.0 registered,
  // removing 1.0 keeps TypeLib\{L}\0.9.
  if (reg::SubkeyNames(kRoot, key).empty() && reg::ValueNames(kRoot, key).empty()) reg::DeleteKey(kRoot, key);
  for (const InterfaceInfo& interface : typeLib.interfaces) reg::DeleteKey(kRoot, "Interface\\" + interface.iid.ToString());
}

void UnregisterClasses(const ControlClassInfo& control) {
  reg::DeleteKey(kRoot, ClassKey(control.clsid));
  reg::DeleteKey(kRoot, control.progId);
  reg::DeleteKey(kRoot, ClassKey(control.propertyPageClsid));
}

// Runs one step; a registry failure (or a malformed key name) becomes `code`.
template <class Step>
HRESULT Run(HRESULT code, Step step) {
  // Any std::exception becomes the step's own code, so callers only ever see S_OK or that code,
  // never an exception.
  try {
    step();
    return S_OK;
  } catch (const std::exception&) {
    return code;
  }
}

// A name used as one key segment must be non-empty and free of backslashes: a progId A\B would
// split into nested keys, and an empty one would name the parent key itself.
bool Usable(const std::string& name) { return !name.empty() && name.find('\\') == std::string::npos; }

}  // namespace

std::string LibraryPathOf(const void* addressInLibrary) {
  Dl_info info{};
  // An address outside every loaded object yields an empty path, which RegisterControlLibrary
  // refuses with SELFREG_E_TYPELIB.
  if (dladdr(addressInLibrary, &info) == 0 || !info.dli_fname) return {};
  std::error_code error;
  const fs::path absolute = fs::absolute(info.dli_fname, error);
  // dli_fname may be relative to the working directory; it is made absolute, kept as given when
  // that fails, then lexically normalised, so ./lib/../X.ocx run from /opt gives /opt/X.ocx.
  return (error ? fs::path(info.dli_fname) : absolute).lexically_normal().string();
}

HRESULT RegisterControlLibrary(const TypeLibInfo& typeLib, const ControlClassInfo& control, const std::string& libraryPath) {
  // Every type-library input is checked before the first write, so an empty path or a version or
  // locale holding a backslash leaves the store untouched.
  if (libraryPath.empty() || !Usable(typeLib.version) || !Usable(typeLib.locale)) return SELFREG_E_TYPELIB;
  if (const HRESULT result = Run(SELFREG_E_TYPELIB, [&] { RegisterTypeLib(typeLib, libraryPath); }); result != S_OK) {
    return result;
  }
  if (!Usable(control.progId)) return SELFREG_E_CLASS;
  return Run(SELFREG_E_CLASS, [&] { RegisterClasses(typeLib, control, libraryPath); });
}

HRESULT UnregisterControlLibrary(const TypeLibInfo& typeLib, const ControlClassInfo& control) {
  // Only the version and progId are used as key segments on removal; keys already absent are no
  // failure, so unregistering twice still returns S_OK.
  if (!Usable(typeLib.version)) return SELFREG_E_TYPELIB;
  if (const HRESULT result = Run(SELFREG_E_TYPELIB, [&] { UnregisterTypeLib(typeLib); }); result != S_OK) return result;
  if (!Usable(control.progId)) return SELFREG_E_CLASS;
  return Run(SELFREG_E_CLASS, [&] { UnregisterClasses(control); });
}

}  // namespace platform::com
