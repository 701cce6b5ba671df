// What every typed control wrapper holds: one control instance, reached only
// by dispatch id, with typed reads and writes of its properties.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/com/com.h"

class CDispatchDriver final {
 public:
  // Creates the control by class id in its site; throws
  // platform::com::ComError when it cannot be created.
  CDispatchDriver(const platform::com::Guid& clsid, const platform::com::ControlSite& site);
  // Takes a control that was made already.
  explicit CDispatchDriver(std::unique_ptr<platform::com::Control> control);
  ~CDispatchDriver();
  CDispatchDriver(CDispatchDriver&&) noexcept;
  CDispatchDriver& operator=(CDispatchDriver&&) noexcept;
  CDispatchDriver(const CDispatchDriver&) = delete;
  CDispatchDriver& operator=(const CDispatchDriver&) = delete;

  platform::com::Control& Control() const { return *control_; }
  QWidget* Widget() const;

  // Each throws platform::com::ComError for an unknown id, and the reads
  // also when the control answers with another type.
  std::string GetString(platform::com::DispId id) const;
  bool GetBool(platform::com::DispId id) const;
  std::int32_t GetLong(platform::com::DispId id) const;
  platform::com::Color GetColor(platform::com::DispId id) const;
  void Set(platform::com::DispId id, const platform::com::Variant& value) const;

 private:
  std::unique_ptr<platform::com::Control> control_;
};
