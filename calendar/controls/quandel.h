// The calendar's wrapper of the Quandel toolbar button: its four
// properties by dispatch id, and the ids of its click events.
#pragma once

#include <memory>
#include <string>

#include "calendar/controls/dispatch_driver.h"
#include "controls/quandel/quandel_ids.h"

class CQuandel final {
 public:
  static constexpr const platform::com::Guid& kClsid = quandel::CLSID_Quandel;
  static constexpr platform::com::DispId kClick = quandel::DISPID_Click;
  static constexpr platform::com::DispId kDblClick = quandel::DISPID_DblClick;

  // Throws platform::com::ComError when the control cannot be created.
  explicit CQuandel(const platform::com::ControlSite& site);
  explicit CQuandel(std::unique_ptr<platform::com::Control> control);

  QWidget* Widget() const { return driver_.Widget(); }

  // "Left arrow", "Right arrow", "Today"; anything else draws no image.
  std::string GetGraphicImage() const;
  void SetGraphicImage(const std::string& image);
  bool GetShowToolTip() const;
  void SetShowToolTip(bool show);
  std::string GetToolTipText() const;
  void SetToolTipText(const std::string& text);
  int GetFontSize() const;
  void SetFontSize(int size);

 private:
  CDispatchDriver driver_;
};
