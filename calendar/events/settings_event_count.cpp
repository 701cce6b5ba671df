/*
 * Passes the writers' net change of the event count on to the settings set.
 */
#include "calendar/events/settings_event_count.h"

#include "calendar/store/logon_set.h"

CSettingsEventCount::CSettingsEventCount(CLogonSet& settings) : settings_(settings) {}

void CSettingsEventCount::FollowEventCount(int delta) { settings_.FollowEventCount(delta); }
