// The type library compiled into Pelmora: its interfaces, the properties of
// the dispatch interface and the registry description of both classes.
#pragma once

#include <span>
#include <string_view>

#include "platform/com/registration.h"

namespace pelmora {

enum class PropertyType { String, Bool, Long };

struct PropertyInfo {
  platform::com::DispId dispid;
  std::string_view name;
  PropertyType type;
};

// _DPelmora, in dispatch id order.
std::span<const PropertyInfo> DispatchProperties();
// Null for an id the interface does not have.
const PropertyInfo* FindProperty(platform::com::DispId dispid);

const platform::com::TypeLibInfo& TypeLibrary();
const platform::com::ControlClassInfo& ControlClass();

}  // namespace pelmora
