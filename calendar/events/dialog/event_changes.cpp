/*
 * Combines the dialog's own change flags with whether an edit field was edited.
 */
#include "calendar/events/dialog/event_changes.h"

bool EventChanges::IsModified(bool fieldsEdited) const {
  return time != TimeState::Untouched || fieldsEdited || date || reminder || rule;
}
