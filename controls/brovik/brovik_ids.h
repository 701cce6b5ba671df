// Identities of the Brovik push button shared by the control library and
// the calendar's wrapper: class ids, type library, dispatch and event ids,
// picture names and the names of its stored initial values.
#pragma once

#include "platform/com/com.h"

namespace brovik {

// {3B8D2E64-91F7-4A05-B2C6-7E14D9A35F21}
inline constexpr platform::com::Guid CLSID_Brovik{
    0x3B8D2E64, 0x91F7, 0x4A05, {0xB2, 0xC6, 0x7E, 0x14, 0xD9, 0xA3, 0x5F, 0x21}};
// {3B8D2E64-91F7-4A05-B2C6-7E14D9A35F22}
inline constexpr platform::com::Guid CLSID_BrovikPropPage{
    0x3B8D2E64, 0x91F7, 0x4A05, {0xB2, 0xC6, 0x7E, 0x14, 0xD9, 0xA3, 0x5F, 0x22}};
// {3B8D2E64-91F7-4A05-B2C6-7E14D9A35F20}
inline constexpr platform::com::Guid LIBID_BROVIKLib{
    0x3B8D2E64, 0x91F7, 0x4A05, {0xB2, 0xC6, 0x7E, 0x14, 0xD9, 0xA3, 0x5F, 0x20}};
// {3B8D2E64-91F7-4A05-B2C6-7E14D9A35F23}
inline constexpr platform::com::Guid DIID__DBrovik{
    0x3B8D2E64, 0x91F7, 0x4A05, {0xB2, 0xC6, 0x7E, 0x14, 0xD9, 0xA3, 0x5F, 0x23}};
// {3B8D2E64-91F7-4A05-B2C6-7E14D9A35F24}
inline constexpr platform::com::Guid DIID__DBrovikEvents{
    0x3B8D2E64, 0x91F7, 0x4A05, {0xB2, 0xC6, 0x7E, 0x14, 0xD9, 0xA3, 0x5F, 0x24}};

inline constexpr char kBrovikProgId[] = "BROVIK.BrovikCtrl.1";

// Properties of _DBrovik.
inline constexpr platform::com::DispId DISPID_Caption = 1;       // string; "&" marks the mnemonic
inline constexpr platform::com::DispId DISPID_Picture = 2;       // string, one of the names below
inline constexpr platform::com::DispId DISPID_ToolTipText = 3;   // string
inline constexpr platform::com::DispId DISPID_On = 6;            // bool, the "on" marker
inline constexpr platform::com::DispId DISPID_BackColor = -501;  // colour (standard back colour)

// Events of _DBrovikEvents, without parameters.
inline constexpr platform::com::DispId DISPID_Click = -600;  // the standard click

// Pictures, compared exactly; any other name shows no picture.
inline constexpr char kPictureDiskette[] = "Diskette";
inline constexpr char kPictureCube[] = "Cube";
inline constexpr char kPicturePrint[] = "Print";
inline constexpr char kPictureX[] = "X";
inline constexpr char kPictureOccurrence[] = "Occurrence";

// The system button face as an OLE colour, the default back colour.
inline constexpr platform::com::Color kButtonFace{0x8000000F};

// Stored initial values (ControlSite::stored), all optional.
inline constexpr char kStoredCaption[] = "Caption";          // string; default none
inline constexpr char kStoredToolTipText[] = "ToolTipText";  // string; default none
inline constexpr char kStoredPicture[] = "Picture";          // string; default none
inline constexpr char kStoredOn[] = "On";                    // bool; default false
inline constexpr char kStoredBackColor[] = "BackColor";      // colour; default kButtonFace
inline constexpr char kStoredFontName[] = "FontName";        // string; default "Tahoma"
inline constexpr char kStoredFontHeight[] = "FontHeight";    // 32-bit integer; default 13

}  // namespace brovik
