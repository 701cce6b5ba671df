/*
 * Forwards each setter to one Brovik property by dispatch id through the held driver; the colour
 * is first turned into a platform::com::Color by platform::ui::ToColorRef.
 */
#include "calendar/controls/brovik.h"

using namespace brovik;

CBrovik::CBrovik(const platform::com::ControlSite& site) : driver_(kClsid, site) {}
CBrovik::CBrovik(std::unique_ptr<platform::com::Control> control) : driver_(std::move(control)) {}

void CBrovik::SetToolTip(const std::string& text) { driver_.Set(DISPID_ToolTipText, text); }
void CBrovik::SetOn(bool on) { driver_.Set(DISPID_On, on); }
void CBrovik::SetBackColor(platform::ui::Rgb color) {
  driver_.Set(DISPID_BackColor, platform::com::Color{platform::ui::ToColorRef(color)});
}
