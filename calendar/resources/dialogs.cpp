// Stored control data of dialogs 102 and 100.
#include "calendar/resources/dialogs.h"

#include <cstdint>
#include <string>

#include "calendar/resources/resource.h"
#include "controls/lintaro/lintaro_ids.h"
#include "controls/quandel/quandel_ids.h"

namespace {

// The three buttons of dialog 102 share one shape: the tool tip is switched on, and the image name
// and the tip text are stored as strings, which is how the test compares them.
platform::com::PropertyBag QuandelData(const char* image, const char* toolTip) {
  return {{"ShowToolTip", true}, {"ToolTipText", std::string(toolTip)}, {"GraphicImage", std::string(image)}};
}

}  // namespace

// Both texts come from build settings. The year is joined to its neighbours by string-literal
// concatenation, so it must be a literal.
const char* const kProgramWebAddress = TAVLO_WEB_ADDRESS;
const char* const kAboutNotice = "Copyright \u00A9 " TAVLO_RELEASE_YEAR " the TavloCalendar makers";

const std::vector<ControlResource>& MainDialogControls() {
  // Built on the first call and then shared. The order is previous year, next year, today, which
  // the test checks by index.
  static const std::vector<ControlResource> controls = {
      {IDC_PREVIOUS_YEAR, quandel::CLSID_Quandel, QuandelData(quandel::kImageLeftArrow, "Back")},
      {IDC_NEXT_YEAR, quandel::CLSID_Quandel, QuandelData(quandel::kImageRightArrow, "Next")},
      {IDC_TODAY, quandel::CLSID_Quandel, QuandelData(quandel::kImageToday, "go to today")},
  };
  return controls;
}

const ControlResource& AboutLinkControl() {
  // The caption and the target are the same address.
  static const ControlResource link = {
      IDC_ABOUT_LINK,
      lintaro::CLSID_Lintaro,
      {{lintaro::kStoredCaption, std::string(kProgramWebAddress)},
       {lintaro::kStoredAddress, std::string(kProgramWebAddress)},
       {lintaro::kStoredFontName, std::string("Tahoma")},
       {lintaro::kStoredAlignment, std::string("Center")}},
  };
  return link;
}
