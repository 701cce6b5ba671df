// The calendar's wrapper of the Lintaro hyperlink label: its font height
// by dispatch id. Text and address come from the template.
#pragma once

#include <memory>

#include "calendar/controls/dispatch_driver.h"
#include "controls/lintaro/lintaro_ids.h"

class CLintaro final {
 public:
  static constexpr const platform::com::Guid& kClsid = lintaro::CLSID_Lintaro;

  // Throws platform::com::ComError when the control cannot be created.
  explicit CLintaro(const platform::com::ControlSite& site);
  explicit CLintaro(std::unique_ptr<platform::com::Control> control);

  QWidget* Widget() const { return driver_.Widget(); }

  void SetFontHeight(int height);

 private:
  CDispatchDriver driver_;
};
