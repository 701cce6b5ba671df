// Class ids, dispatch ids and event ids of the Pelmora reminder picker:
// everything a host needs to create the control and talk to it.
#pragma once

#include "platform/com/com.h"

namespace pelmora {

inline constexpr platform::com::Guid CLSID_Pelmora{
    0x7F6618C5, 0xCDC3, 0x4797, {0xA4, 0xCD, 0x9C, 0xD6, 0x1B, 0x99, 0xFF, 0x3F}};
inline constexpr platform::com::Guid CLSID_PelmoraPropPage{
    0x7759375B, 0x85F3, 0x4D45, {0x90, 0x7C, 0xF3, 0x60, 0xE5, 0xEF, 0x7B, 0x62}};
inline constexpr platform::com::Guid LIBID_PELMORALib{
    0xBC5F7CA1, 0xFD51, 0x4B9F, {0x84, 0x52, 0x31, 0x36, 0x09, 0xEA, 0xE8, 0x25}};
inline constexpr platform::com::Guid DIID__DPelmora{
    0xCF9E051D, 0x2B5F, 0x4DBC, {0xA3, 0x19, 0x5E, 0x02, 0x51, 0x14, 0x2C, 0xF6}};
inline constexpr platform::com::Guid DIID__DPelmoraEvents{
    0x95C91CF9, 0x624A, 0x4780, {0x88, 0xF3, 0x44, 0x63, 0x8E, 0x4C, 0xBA, 0x58}};

inline constexpr char kPelmoraProgId[] = "PELMORA.PelmoraCtrl.1";

// Properties of _DPelmora.
inline constexpr platform::com::DispId DISPID_ToolTipText = 1;   // string
inline constexpr platform::com::DispId DISPID_ShowToolTip = 2;   // bool
inline constexpr platform::com::DispId DISPID_Highlite = 3;      // bool
inline constexpr platform::com::DispId DISPID_XPTheme = 4;       // bool
inline constexpr platform::com::DispId DISPID_FontSize = 5;      // 32-bit integer
inline constexpr platform::com::DispId DISPID_ReminderTime = 6;  // string
inline constexpr platform::com::DispId DISPID_DropedDown = 7;    // bool

// Events of _DPelmoraEvents, without parameters.
inline constexpr platform::com::DispId EVENTID_CloseUp = 1;
inline constexpr platform::com::DispId EVENTID_ReminderChanged = 2;

}  // namespace pelmora
