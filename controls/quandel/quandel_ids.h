// Identities of the Quandel toolbar button shared by the control library and
// the calendar's wrapper: class ids, type library, dispatch and event ids.
#pragma once

#include "platform/com/com.h"

namespace quandel {

// {F8C67CC0-F9C1-49C5-A697-1A6788BE1E08}
inline constexpr platform::com::Guid CLSID_Quandel{
    0xF8C67CC0, 0xF9C1, 0x49C5, {0xA6, 0x97, 0x1A, 0x67, 0x88, 0xBE, 0x1E, 0x08}};
// {C44C0809-EE94-43AF-B3F8-BE7312AB4393}
inline constexpr platform::com::Guid CLSID_QuandelPropPage{
    0xC44C0809, 0xEE94, 0x43AF, {0xB3, 0xF8, 0xBE, 0x73, 0x12, 0xAB, 0x43, 0x93}};
// {557FD5A5-EC1A-4244-A945-A41DB360797A}
inline constexpr platform::com::Guid LIBID_QUANDELLib{
    0x557FD5A5, 0xEC1A, 0x4244, {0xA9, 0x45, 0xA4, 0x1D, 0xB3, 0x60, 0x79, 0x7A}};
// {A3C289FB-248C-4FAD-B12D-959C8C80D501}
inline constexpr platform::com::Guid DIID__DQuandel{
    0xA3C289FB, 0x248C, 0x4FAD, {0xB1, 0x2D, 0x95, 0x9C, 0x8C, 0x80, 0xD5, 0x01}};
// {B5DEEC03-0212-4F25-B7A5-86D20C64B018}
inline constexpr platform::com::Guid DIID__DQuandelEvents{
    0xB5DEEC03, 0x0212, 0x4F25, {0xB7, 0xA5, 0x86, 0xD2, 0x0C, 0x64, 0xB0, 0x18}};

// Properties of _DQuandel.
inline constexpr platform::com::DispId DISPID_GraphicImage = 1;
inline constexpr platform::com::DispId DISPID_ShowToolTip = 2;
inline constexpr platform::com::DispId DISPID_ToolTipText = 3;
inline constexpr platform::com::DispId DISPID_FontSize = 4;

// Events of _DQuandelEvents (the standard click events).
inline constexpr platform::com::DispId DISPID_Click = -600;
inline constexpr platform::com::DispId DISPID_DblClick = -601;

// Values of GraphicImage that draw an image; anything else draws none.
inline constexpr const char* kImageLeftArrow = "Left arrow";
inline constexpr const char* kImageRightArrow = "Right arrow";
inline constexpr const char* kImageToday = "Today";
inline constexpr const char* kImageNone = "None";

}  // namespace quandel
