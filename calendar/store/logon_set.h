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

  // Keeps the in-memory count in step with a change that another set wrote
  // and committed (CCalendarSet::AddToEventCount); writes nothing.
  void FollowEventCount(int delta);
};
