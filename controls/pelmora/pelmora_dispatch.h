// The control as its host sees it: properties by dispatch id, stored
// initial values and the "Properties" verb.
#pragma once

#include <QPointer>

#include "platform/com/com.h"

class CPelmoraCtrl;

class CPelmoraDispatch final : public platform::com::Control {
 public:
  // Throws ComError when a stored value has the wrong type.
  explicit CPelmoraDispatch(const platform::com::ControlSite& site);
  ~CPelmoraDispatch() override;
  CPelmoraDispatch(const CPelmoraDispatch&) = delete;
  CPelmoraDispatch& operator=(const CPelmoraDispatch&) = delete;

  QWidget* Widget() override;
  platform::com::Variant GetProperty(platform::com::DispId id) override;
  void SetProperty(platform::com::DispId id, const platform::com::Variant& value) override;
  void ShowPropertyPage() override;

  // Instances alive in this library, for DllCanUnloadNow.
  static int LiveInstances();

 private:
  CPelmoraCtrl& Ctrl();

  QPointer<CPelmoraCtrl> ctrl_;
};
