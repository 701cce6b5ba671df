// Helpers for a control's side of dispatch: typed reads of a property value
// or a stored initial value, and the errors for a wrong type or an unknown
// dispatch id.
#pragma once

#include <string>

#include "platform/com/com.h"

namespace platform::com {

[[noreturn]] void ThrowUnknownProperty(const std::string& control, DispId id);
[[noreturn]] void ThrowTypeMismatch(const std::string& control, DispId id);

// The value as T; ComError (DISP_E_TYPEMISMATCH) for another type.
template <class T>
const T& ValueAs(const Variant& value, const std::string& control, DispId id) {
  if (const T* v = std::get_if<T>(&value)) return *v;
  ThrowTypeMismatch(control, id);
}

// A stored initial value by name; the fallback when it is missing or of
// another type (a template that disagrees with the control does not stop
// the dialog).
template <class T>
T StoredValue(const PropertyBag& stored, const std::string& name, T fallback) {
  if (auto it = stored.find(name); it != stored.end()) {
    if (const T* v = std::get_if<T>(&it->second)) return *v;
  }
  return fallback;
}

}  // namespace platform::com
