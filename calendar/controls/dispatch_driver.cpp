/*
 * Holds one control, made by class id in a site or handed over already made, and reaches it only
 * through dispatch ids. Every typed getter reads the property's variant and converts it in one
 * template helper; Set hands the variant straight to the control.
 */
#include "calendar/controls/dispatch_driver.h"

#include "platform/com/dispatch.h"
#include "platform/com/host.h"

using platform::com::DispId;

namespace {

template <class T>
T Read(platform::com::Control& control, DispId id) {
  return platform::com::ValueAs<T>(control.GetProperty(id), "control", id);
}

}  // namespace

CDispatchDriver::CDispatchDriver(const platform::com::Guid& clsid, const platform::com::ControlSite& site)
    : control_(platform::com::CreateControl(clsid, site)) {}

CDispatchDriver::CDispatchDriver(std::unique_ptr<platform::com::Control> control) : control_(std::move(control)) {
  // A null control is refused here, so every other member dereferences control_ without a check.
  if (!control_) throw platform::com::ComError(platform::com::E_FAIL, "no control");
}

CDispatchDriver::~CDispatchDriver() = default;
// A moved-from driver holds no control, so only destroying or assigning to it is sound afterwards.
CDispatchDriver::CDispatchDriver(CDispatchDriver&&) noexcept = default;
CDispatchDriver& CDispatchDriver::operator=(CDispatchDriver&&) noexcept = default;

QWidget* CDispatchDriver::Widget() const { return control_->Widget(); }

std::string CDispatchDriver::GetString(DispId id) const { return Read<std::string>(*control_, id); }
bool CDispatchDriver::GetBool(DispId id) const { return Read<bool>(*control_, id); }
std::int32_t CDispatchDriver::GetLong(DispId id) const { return Read<std::int32_t>(*control_, id); }
platform::com::Color CDispatchDriver::GetColor(DispId id) const { return Read<platform::com::Color>(*control_, id); }

void CDispatchDriver::Set(DispId id, const platform::com::Variant& value) const { control_->SetProperty(id, value); }
