// The record set over the one-row settings table [Format].
#pragma once

#include <cstdint>
#include <string>

#include "platform/odbc/record_set.h"

class CLogonSet final : public platform::odbc::RecordSet {
 public:
  CLogonSet();

  std::string m_Password;
  std::string m_Appointments_FileName;
  std::string m_Export_Data_Flags;
  std::int32_t m_EventCount = 0;

  // Adjust [EventCount] of the current row by n (nothing for n <= 0).
  // Returns the driver's error text on failure, empty on success; the
  // caller shows it.
  std::string RaiseEventCount(int n);
  std::string LowerEventCount(int n);

 private:
  std::string AdjustEventCount(int delta);
};
