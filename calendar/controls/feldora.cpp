/*
 * Maps each CFeldora call onto one Feldora property by dispatch id through the driver; year, month
 * and day are read as 32-bit longs and returned as int.
 */
#include "calendar/controls/feldora.h"

using namespace feldora;

CFeldora::CFeldora(const platform::com::ControlSite& site) : driver_(kClsid, site) {}
CFeldora::CFeldora(std::unique_ptr<platform::com::Control> control) : driver_(std::move(control)) {}

void CFeldora::SetFontHeight(int height) { driver_.Set(DISPID_FontHeight, std::int32_t{height}); }
void CFeldora::SetDateText(const std::string& dateText) { driver_.Set(DISPID_DateText, dateText); }
std::string CFeldora::GetDateText() const { return driver_.GetString(DISPID_DateText); }
void CFeldora::SetRange(const std::string& earliestDateText, const std::string& latestDateText) {
  // Both texts go as one value, earliest first and with no separator: two eight-digit date texts
  // make sixteen characters.
  driver_.Set(DISPID_Range, earliestDateText + latestDateText);
}
bool CFeldora::IsCalendarOpen() const { return driver_.GetBool(DISPID_CalendarOpen); }
int CFeldora::GetYear() const { return driver_.GetLong(DISPID_Year); }
int CFeldora::GetMonth() const { return driver_.GetLong(DISPID_Month); }
int CFeldora::GetDay() const { return driver_.GetLong(DISPID_Day); }
