// Writes the current row of an appointment set as one backup record.
#pragma once

class CArchiveWriter;
class CCalendarSet;

class CAppointmentSerialize final {
 public:
  explicit CAppointmentSerialize(const CCalendarSet& set) : set_(&set) {}

  void WriteRecord(CArchiveWriter& writer) const;

 private:
  const CCalendarSet* set_;
};
