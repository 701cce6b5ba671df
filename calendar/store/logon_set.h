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

  // Adjust [EventCount] of the current row by n; nothing for n <= 0. On a
  // database error the row keeps its stored count and DatabaseError is
  // thrown for the caller to show.
  void RaiseEventCount(int n);
  void LowerEventCount(int n);
  // After a commit that changed the stored count by delta through
  // CCalendarSet::AddToEventCount: keeps the row's in-memory copy in step,
  // so that a later update of the row does not write the old count back.
  void FollowEventCount(int delta);

 private:
  void AdjustEventCount(int delta);
};
