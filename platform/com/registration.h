// Registry entries that a control library writes for itself under
// HKEY_CLASSES_ROOT: its type library, its control class and the class of
// its property page.
#pragma once

#include <string>
#include <vector>

#include "platform/com/com.h"

namespace platform::com {

// A dispatch or event interface the type library describes; registering
// the type library registers it under "Interface" as well.
struct InterfaceInfo {
  Guid iid;
  std::string name;  // "_DQuandel"
};

struct TypeLibInfo {
  Guid libid;
  std::string version;     // "1.0"
  std::string locale;      // "409"
  std::string helpString;  // shown as the type library's name
  std::string helpFile;
  std::vector<InterfaceInfo> interfaces = {};
  int flags = 2;  // the library's flags; 2 marks a library of controls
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

// Each returns S_OK, SELFREG_E_TYPELIB or SELFREG_E_CLASS. Registering
// writes, under HKEY_CLASSES_ROOT (L = libid, V = version, C = clsid,
// P = property page clsid, path = the library):
//   TypeLib\{L}\V                     = helpString
//   TypeLib\{L}\V\<locale>\win32     = path
//   TypeLib\{L}\V\FLAGS               = flags in decimal
//   TypeLib\{L}\V\HELPDIR             = the library's directory
//   Interface\{I}                     = name, for each interface, with
//     ProxyStubClsid and ProxyStubClsid32 = the dispatch proxy class and
//     TypeLib = {L} with the named value "Version" = V
//   CLSID\{C}                         = userTypeName
//   CLSID\{C}\ProgID                  = progId
//   CLSID\{C}\InprocServer32          = path, "ThreadingModel" = "Apartment"
//   CLSID\{C}\ToolboxBitmap32         = path + ", 1"
//   CLSID\{C}\MiscStatus              = "0"
//   CLSID\{C}\MiscStatus\1            = miscStatus
//   CLSID\{C}\Control                 (empty key)
//   CLSID\{C}\TypeLib                 = {L}
//   CLSID\{C}\Version                 = version
//   <progId>                          = userTypeName
//   <progId>\CLSID                    = {C}
//   CLSID\{P}                         = propertyPageName
//   CLSID\{P}\InprocServer32          = path, "ThreadingModel" = "Apartment"
// Unregistering deletes those keys (TypeLib\{L} too once no version is
// left); keys that are already gone are no failure.
HRESULT RegisterControlLibrary(const TypeLibInfo& typeLib, const ControlClassInfo& control, const std::string& libraryPath);
HRESULT UnregisterControlLibrary(const TypeLibInfo& typeLib, const ControlClassInfo& control);

}  // namespace platform::com
