// The host side: create a control by class id through the registry
// (HKEY_CLASSES_ROOT\CLSID\{guid}\InprocServer32) and the library's class
// factory. A library stays loaded once loaded.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/com/com.h"

namespace platform::com {

// Throws ComError (CLASS_E_CLASSNOTAVAILABLE) when the class is not
// registered, the library will not load or has no such class.
std::unique_ptr<Control> CreateControl(const Guid& clsid, const ControlSite& site);

// Loads a library by path, calls one of its registration exports and
// unloads it again. nullopt when the library does not load or lacks the
// export (the caller reports that), else the export's own result. When
// given, loadError receives the loader's text for a library that did not
// load and is cleared otherwise, so a caller can tell the two failures apart.
std::optional<HRESULT> CallRegistrationExport(const std::string& libraryPath, const char* exportName,
                                              std::string* loadError = nullptr);

}  // namespace platform::com
