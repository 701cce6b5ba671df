// The dialog templates of the main window (102) and the About box (100):
// the controls each hosts by class id with their stored initial values,
// and the About box's fixed texts. Positions and sizes are set at run time.
#pragma once

#include <vector>

#include "platform/com/com.h"

struct ControlResource {
  int id = 0;
  platform::com::Guid clsid;
  platform::com::PropertyBag stored;
};

// Dialog 102: the previous-year, next-year and today buttons.
const std::vector<ControlResource>& MainDialogControls();

// Dialog 100: the hyperlink label to the program's web site.
const ControlResource& AboutLinkControl();

// The About box's centred texts that do not change.
inline constexpr const char* kAboutProduct = "TavloCalendar\u2122 ";
inline constexpr const char* kAboutVersionPrefix = "version ";
inline constexpr const char* kAboutCredit = "Written by the TavloCalendar team";
// The maker's notice with the year of the release being built.
extern const char* const kAboutNotice;
// The product's web address, a setting of the build.
extern const char* const kProgramWebAddress;
