/*
 * Holds the Pelmora type library's static description: a table of the dispatch properties with
 * their types, looked up by id, and the type library and control class records, each built once on
 * first use.
 */
#include "controls/pelmora/type_library.h"

#include <array>

#include "controls/pelmora/pelmora_ids.h"

namespace pelmora {

namespace {

// Kept in dispatch id order, as DispatchProperties promises its callers.
constexpr std::array<PropertyInfo, 7> kProperties{{
    {DISPID_ToolTipText, "ToolTipText", PropertyType::String},
    {DISPID_ShowToolTip, "ShowToolTip", PropertyType::Bool},
    {DISPID_Highlite, "Highlite", PropertyType::Bool},
    {DISPID_XPTheme, "XPTheme", PropertyType::Bool},
    {DISPID_FontSize, "FontSize", PropertyType::Long},
    {DISPID_ReminderTime, "ReminderTime", PropertyType::String},
    {DISPID_DropedDown, "DropedDown", PropertyType::Bool},
}};

}  // namespace

std::span<const PropertyInfo> DispatchProperties() { return kProperties; }

// A linear search; the returned pointer refers into the static table and stays valid for the whole
// run.
const PropertyInfo* FindProperty(platform::com::DispId dispid) {
  for (const PropertyInfo& p : kProperties) {
    if (p.dispid == dispid) return &p;
  }
  return nullptr;
}

const platform::com::TypeLibInfo& TypeLibrary() {
  static const platform::com::TypeLibInfo info{
      .libid = LIBID_PELMORALib,
      .version = "1.0",
      .locale = "409",
      .helpString = "Pelmora ActiveX Control module",
      .helpFile = "Pelmora.hlp",
      .interfaces = {{DIID__DPelmora, "_DPelmora"}, {DIID__DPelmoraEvents, "_DPelmoraEvents"}},
  };
  return info;
}

const platform::com::ControlClassInfo& ControlClass() {
  static const platform::com::ControlClassInfo info{
      .clsid = CLSID_Pelmora,
      .userTypeName = "Pelmora Control",
      .progId = kPelmoraProgId,
      .miscStatus = "131473",
      .version = "1.0",
      .propertyPageClsid = CLSID_PelmoraPropPage,
      .propertyPageName = "Pelmora Property Page",
  };
  return info;
}

}  // namespace pelmora
