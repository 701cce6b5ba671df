// The stored event count kept in the settings row, for owners of an event
// writer that have nothing else to do when the count changes.
#pragma once

#include "calendar/events/event_writer.h"

class CLogonSet;

class CSettingsEventCount final : public EventCountKeeper {
 public:
  // The set must be open and on its row.
  explicit CSettingsEventCount(CLogonSet& settings);

  // A database error is shown and the stored count stays as it was.
  void RaiseEventCount(int n) override;
  void LowerEventCount(int n) override;

 private:
  CLogonSet& settings_;
};
