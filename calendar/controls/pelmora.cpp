/*
 * Each getter and setter pair reads or writes one Pelmora property by dispatch id through the
 * driver, so nothing is cached here and every get asks the control afresh. Strings, booleans and
 * the font size go by GetString, GetBool and GetLong; the size is sent as std::int32_t, the type
 * GetLong reads back.
 */
#include "calendar/controls/pelmora.h"

using namespace pelmora;

CPelmora::CPelmora(const platform::com::ControlSite& site) : driver_(kClsid, site) {}
CPelmora::CPelmora(std::unique_ptr<platform::com::Control> control) : driver_(std::move(control)) {}

std::string CPelmora::GetToolTipText() const { return driver_.GetString(DISPID_ToolTipText); }
void CPelmora::SetToolTipText(const std::string& text) { driver_.Set(DISPID_ToolTipText, text); }
bool CPelmora::GetShowToolTip() const { return driver_.GetBool(DISPID_ShowToolTip); }
void CPelmora::SetShowToolTip(bool show) { driver_.Set(DISPID_ShowToolTip, show); }
bool CPelmora::GetHighlite() const { return driver_.GetBool(DISPID_Highlite); }
void CPelmora::SetHighlite(bool highlite) { driver_.Set(DISPID_Highlite, highlite); }
bool CPelmora::GetXPTheme() const { return driver_.GetBool(DISPID_XPTheme); }
void CPelmora::SetXPTheme(bool themed) { driver_.Set(DISPID_XPTheme, themed); }
int CPelmora::GetFontSize() const { return driver_.GetLong(DISPID_FontSize); }
void CPelmora::SetFontSize(int size) { driver_.Set(DISPID_FontSize, std::int32_t{size}); }
// The reminder list passes as one string, unparsed here.
std::string CPelmora::GetReminderTime() const { return driver_.GetString(DISPID_ReminderTime); }
void CPelmora::SetReminderTime(const std::string& reminders) { driver_.Set(DISPID_ReminderTime, reminders); }
bool CPelmora::GetDropedDown() const { return driver_.GetBool(DISPID_DropedDown); }
void CPelmora::SetDropedDown(bool dropped) { driver_.Set(DISPID_DropedDown, dropped); }
