// The calendar's wrapper of the Brovik push button: tool tip, "on" marker
// and back colour by dispatch id, and the id of its click event.
#pragma once

#include <memory>
#include <string>

#include "calendar/controls/dispatch_driver.h"
#include "controls/brovik/brovik_ids.h"
#include "platform/ui/colors.h"

class CBrovik final {
 public:
  static constexpr const platform::com::Guid& kClsid = brovik::CLSID_Brovik;
  static constexpr platform::com::DispId kClick = brovik::DISPID_Click;

  // Throws platform::com::ComError when the control cannot be created.
  explicit CBrovik(const platform::com::ControlSite& site);
  explicit CBrovik(std::unique_ptr<platform::com::Control> control);

  QWidget* Widget() const { return driver_.Widget(); }

  void SetToolTip(const std::string& text);
  void SetOn(bool on);
  void SetBackColor(platform::ui::Rgb color);

 private:
  CDispatchDriver driver_;
};
