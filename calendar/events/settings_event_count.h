// The event count of the main window's settings set, kept in step with
// what the writers store.
#pragma once

#include "calendar/events/event_writer.h"

class CLogonSet;

class CSettingsEventCount final : public EventCountKeeper {
 public:
  // The set must be open and on its row.
  explicit CSettingsEventCount(CLogonSet& settings);

  void FollowEventCount(int delta) override;

 private:
  CLogonSet& settings_;
};
