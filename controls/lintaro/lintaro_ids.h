// Identities of the Lintaro hyperlink label shared by the control library
// and the calendar's wrapper: class ids, type library, dispatch and event
// ids, and the names of its stored initial values.
#pragma once

#include "platform/com/com.h"

namespace lintaro {

// {A71F4C93-5D28-4E6B-8C0A-93E2B7146D31}
inline constexpr platform::com::Guid CLSID_Lintaro{
    0xA71F4C93, 0x5D28, 0x4E6B, {0x8C, 0x0A, 0x93, 0xE2, 0xB7, 0x14, 0x6D, 0x31}};
// {A71F4C93-5D28-4E6B-8C0A-93E2B7146D32}
inline constexpr platform::com::Guid CLSID_LintaroPropPage{
    0xA71F4C93, 0x5D28, 0x4E6B, {0x8C, 0x0A, 0x93, 0xE2, 0xB7, 0x14, 0x6D, 0x32}};
// {A71F4C93-5D28-4E6B-8C0A-93E2B7146D30}
inline constexpr platform::com::Guid LIBID_LINTAROLib{
    0xA71F4C93, 0x5D28, 0x4E6B, {0x8C, 0x0A, 0x93, 0xE2, 0xB7, 0x14, 0x6D, 0x30}};
// {A71F4C93-5D28-4E6B-8C0A-93E2B7146D33}
inline constexpr platform::com::Guid DIID__DLintaro{
    0xA71F4C93, 0x5D28, 0x4E6B, {0x8C, 0x0A, 0x93, 0xE2, 0xB7, 0x14, 0x6D, 0x33}};
// {A71F4C93-5D28-4E6B-8C0A-93E2B7146D34}
inline constexpr platform::com::Guid DIID__DLintaroEvents{
    0xA71F4C93, 0x5D28, 0x4E6B, {0x8C, 0x0A, 0x93, 0xE2, 0xB7, 0x14, 0x6D, 0x34}};

inline constexpr char kLintaroProgId[] = "LINTARO.LintaroCtrl.1";

// Properties of _DLintaro.
inline constexpr platform::com::DispId DISPID_Caption = 1;     // string, the text shown
inline constexpr platform::com::DispId DISPID_Address = 2;     // string, the link target
inline constexpr platform::com::DispId DISPID_FontHeight = 4;  // 32-bit integer, pixels

// Events of _DLintaroEvents, without parameters.
inline constexpr platform::com::DispId DISPID_Click = -600;  // after the address was handed on

// Stored initial values (ControlSite::stored), all optional.
inline constexpr char kStoredCaption[] = "Caption";        // string; default the address
inline constexpr char kStoredAddress[] = "Address";        // string; default none
inline constexpr char kStoredFontName[] = "FontName";      // string; default "Tahoma"
inline constexpr char kStoredFontHeight[] = "FontHeight";  // 32-bit integer; default 13
inline constexpr char kStoredAlignment[] = "Alignment";    // "Left", "Center" or "Right"; default "Center"

}  // namespace lintaro
