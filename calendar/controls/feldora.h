// The calendar's wrapper of the Feldora date picker. Dates pass as date
// texts: month, day and year as eight digits ("%.2d%.2d%.4d").
#pragma once

#include <memory>
#include <string>

#include "calendar/controls/dispatch_driver.h"
#include "controls/feldora/feldora_ids.h"

class CFeldora final {
 public:
  static constexpr const platform::com::Guid& kClsid = feldora::CLSID_Feldora;
  static constexpr platform::com::DispId kDateChanged = feldora::EVENTID_DateChanged;
  static constexpr platform::com::DispId kCloseUp = feldora::EVENTID_CloseUp;

  // Throws platform::com::ComError when the control cannot be created.
  explicit CFeldora(const platform::com::ControlSite& site);
  explicit CFeldora(std::unique_ptr<platform::com::Control> control);

  QWidget* Widget() const { return driver_.Widget(); }

  void SetFontHeight(int height);
  void SetDateText(const std::string& dateText);
  std::string GetDateText() const;
  // The dates the user may pick, both ends included.
  void SetRange(const std::string& earliestDateText, const std::string& latestDateText);
  bool IsCalendarOpen() const;
  // The shown date, always a valid one.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;

 private:
  CDispatchDriver driver_;
};
