/*
 * Constructs the Lintaro control through the driver and sets its font height as a 32-bit integer
 * by dispatch id.
 */
#include "calendar/controls/lintaro.h"

using namespace lintaro;

CLintaro::CLintaro(const platform::com::ControlSite& site) : driver_(kClsid, site) {}
CLintaro::CLintaro(std::unique_ptr<platform::com::Control> control) : driver_(std::move(control)) {}

void CLintaro::SetFontHeight(int height) { driver_.Set(DISPID_FontHeight, std::int32_t{height}); }
