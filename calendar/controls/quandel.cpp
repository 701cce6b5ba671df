/*
 * Each get and set pair reaches one Quandel property by dispatch id through the driver, with
 * nothing cached: the graphic image and tool tip text as strings, the tool tip flag as a boolean
 * and the font size as a 32-bit long.
 */
#include "calendar/controls/quandel.h"

using namespace quandel;

CQuandel::CQuandel(const platform::com::ControlSite& site) : driver_(kClsid, site) {}
CQuandel::CQuandel(std::unique_ptr<platform::com::Control> control) : driver_(std::move(control)) {}

std::string CQuandel::GetGraphicImage() const { return driver_.GetString(DISPID_GraphicImage); }
void CQuandel::SetGraphicImage(const std::string& image) { driver_.Set(DISPID_GraphicImage, image); }
bool CQuandel::GetShowToolTip() const { return driver_.GetBool(DISPID_ShowToolTip); }
void CQuandel::SetShowToolTip(bool show) { driver_.Set(DISPID_ShowToolTip, show); }
std::string CQuandel::GetToolTipText() const { return driver_.GetString(DISPID_ToolTipText); }
void CQuandel::SetToolTipText(const std::string& text) { driver_.Set(DISPID_ToolTipText, text); }
int CQuandel::GetFontSize() const { return driver_.GetLong(DISPID_FontSize); }
void CQuandel::SetFontSize(int size) { driver_.Set(DISPID_FontSize, std::int32_t{size}); }
