// What the user changed in the event dialog since it opened or last saved.
#pragma once

enum class TimeState { Untouched, Picked, Typed };

struct EventChanges {
  TimeState time = TimeState::Untouched;
  bool date = false;
  bool reminder = false;
  bool rule = false;

  // fieldsEdited: the subject or the text field reports an edit.
  bool IsModified(bool fieldsEdited) const;
};
