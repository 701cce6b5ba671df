// Identities of the Feldora date picker shared by the control library and
// the calendar's wrapper: class ids, type library, dispatch and event ids,
// and the names of its stored initial values.
#pragma once

#include "platform/com/com.h"

namespace feldora {

// {6E0C1F52-3A4B-4D8E-9B71-2C5F8A0D4E11}
inline constexpr platform::com::Guid CLSID_Feldora{
    0x6E0C1F52, 0x3A4B, 0x4D8E, {0x9B, 0x71, 0x2C, 0x5F, 0x8A, 0x0D, 0x4E, 0x11}};
// {6E0C1F52-3A4B-4D8E-9B71-2C5F8A0D4E12}
inline constexpr platform::com::Guid CLSID_FeldoraPropPage{
    0x6E0C1F52, 0x3A4B, 0x4D8E, {0x9B, 0x71, 0x2C, 0x5F, 0x8A, 0x0D, 0x4E, 0x12}};
// {6E0C1F52-3A4B-4D8E-9B71-2C5F8A0D4E10}
inline constexpr platform::com::Guid LIBID_FELDORALib{
    0x6E0C1F52, 0x3A4B, 0x4D8E, {0x9B, 0x71, 0x2C, 0x5F, 0x8A, 0x0D, 0x4E, 0x10}};
// {6E0C1F52-3A4B-4D8E-9B71-2C5F8A0D4E13}
inline constexpr platform::com::Guid DIID__DFeldora{
    0x6E0C1F52, 0x3A4B, 0x4D8E, {0x9B, 0x71, 0x2C, 0x5F, 0x8A, 0x0D, 0x4E, 0x13}};
// {6E0C1F52-3A4B-4D8E-9B71-2C5F8A0D4E14}
inline constexpr platform::com::Guid DIID__DFeldoraEvents{
    0x6E0C1F52, 0x3A4B, 0x4D8E, {0x9B, 0x71, 0x2C, 0x5F, 0x8A, 0x0D, 0x4E, 0x14}};

inline constexpr char kFeldoraProgId[] = "FELDORA.FeldoraCtrl.1";

// Properties of _DFeldora. Dates are date texts: month, day, year as
// eight digits ("%.2d%.2d%.4d").
inline constexpr platform::com::DispId DISPID_FontHeight = 2;    // 32-bit integer, pixels
inline constexpr platform::com::DispId DISPID_DateText = 3;      // string
inline constexpr platform::com::DispId DISPID_Range = 4;         // string, earliest + latest date text
inline constexpr platform::com::DispId DISPID_CalendarOpen = 5;  // bool, read only
inline constexpr platform::com::DispId DISPID_Year = 6;          // 32-bit integer, read only
inline constexpr platform::com::DispId DISPID_Month = 7;         // 32-bit integer 1-12, read only
inline constexpr platform::com::DispId DISPID_Day = 8;           // 32-bit integer, read only

// Events of _DFeldoraEvents, without parameters.
inline constexpr platform::com::DispId EVENTID_DateChanged = 1;  // the user changed the shown date
inline constexpr platform::com::DispId EVENTID_CloseUp = 2;      // the drop-down calendar closed

// Stored initial values (ControlSite::stored), all optional.
inline constexpr char kStoredDateText[] = "DateText";      // string; default today
inline constexpr char kStoredRange[] = "Range";            // string; default 01010100 to 12319999
inline constexpr char kStoredFontName[] = "FontName";      // string; default "Tahoma"
inline constexpr char kStoredFontHeight[] = "FontHeight";  // 32-bit integer; default 13

}  // namespace feldora
