// Registry entries that a control library writes for itself under
// HKEY_CLASSES_ROOT: its type library, its control class and the class of
// its property page.
#pragma once

#include <string>

#include "platform/com/com.h"

namespace platform::com {

struct TypeLibInfo {
  Guid libid;
  std::string version;     // "1.0"
  std::string locale;      // "409"
  std::string helpString;  // shown as the type library's name
  std::string helpFile;
};

struct ControlClassInfo {
  Guid clsid;
  std::string userTypeName;  // "Quandel Control"
  std::string progId;        // "QUANDEL.QuandelCtrl.1"
  std::string miscStatus;    // "131473"
  std::string version;       // "1.0"
  Guid propertyPageClsid;
  std::string propertyPageName;  // "Quandel Property Page"
};

// The full path of the shared library that holds the given address.
std::string LibraryPathOf(const void* addressInLibrary);

// Each returns S_OK, SELFREG_E_TYPELIB or SELFREG_E_CLASS.
HRESULT RegisterControlLibrary(const TypeLibInfo& typeLib, const ControlClassInfo& control, const std::string& libraryPath);
HRESULT UnregisterControlLibrary(const TypeLibInfo& typeLib, const ControlClassInfo& control);

}  // namespace platform::com
