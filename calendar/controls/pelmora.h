// The calendar's wrapper of the Pelmora reminder picker: its seven
// properties by dispatch id, and the ids of its two events.
#pragma once

#include <memory>
#include <string>

#include "calendar/controls/dispatch_driver.h"
#include "controls/pelmora/pelmora_ids.h"

class CPelmora final {
 public:
  static constexpr const platform::com::Guid& kClsid = pelmora::CLSID_Pelmora;
  static constexpr platform::com::DispId kCloseUp = pelmora::EVENTID_CloseUp;
  static constexpr platform::com::DispId kReminderChanged = pelmora::EVENTID_ReminderChanged;

  // Throws platform::com::ComError when the control cannot be created.
  explicit CPelmora(const platform::com::ControlSite& site);
  explicit CPelmora(std::unique_ptr<platform::com::Control> control);

  QWidget* Widget() const { return driver_.Widget(); }

  std::string GetToolTipText() const;
  void SetToolTipText(const std::string& text);
  bool GetShowToolTip() const;
  void SetShowToolTip(bool show);
  bool GetHighlite() const;
  void SetHighlite(bool highlite);
  bool GetXPTheme() const;
  void SetXPTheme(bool themed);
  int GetFontSize() const;
  void SetFontSize(int size);
  // The reminder list: 3-character codes, longest lead time first.
  std::string GetReminderTime() const;
  void SetReminderTime(const std::string& reminders);
  bool GetDropedDown() const;
  void SetDropedDown(bool dropped);

 private:
  CDispatchDriver driver_;
};
