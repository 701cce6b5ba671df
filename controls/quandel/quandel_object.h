// What the host holds of one toolbar button: properties by dispatch id and
// the "Properties" verb over the control window, which it owns.
#pragma once

#include <QPointer>

#include "controls/quandel/quandel_ctrl.h"
#include "platform/com/com.h"

namespace quandel {

class CQuandelObject final : public platform::com::Control {
 public:
  explicit CQuandelObject(const platform::com::ControlSite& site);
  ~CQuandelObject() override;
  CQuandelObject(const CQuandelObject&) = delete;
  CQuandelObject& operator=(const CQuandelObject&) = delete;

  QWidget* Widget() override;
  platform::com::Variant GetProperty(platform::com::DispId id) override;
  void SetProperty(platform::com::DispId id, const platform::com::Variant& value) override;
  void ShowPropertyPage() override;

  // Instances alive in this library, for DllCanUnloadNow.
  static int LiveCount();

 private:
  CQuandelCtrl& Ctrl();

  // The host window may destroy the control window first.
  QPointer<CQuandelCtrl> ctrl_;
};

}  // namespace quandel
