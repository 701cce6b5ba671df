// Where the program meets its password: the gate at start-up and the three
// commands of the "Password" menu.
#pragma once

#include <string>

class CLogonSet;
class QWidget;

// Start-up's gate, once the settings set is open and before the main
// window exists. True when the program may go on: no row, no password, or
// the password given; false when the user gave up at the logon dialog.
// Leaves the set on its first row.
bool CheckLogon(CLogonSet& set);

// Runs the dialog of a password command (create, change, remove) over the
// set; when it ends with OK, tells the user what was done under the given
// caption and returns true, for the owner to update its password items.
bool RunPasswordCommand(int command, CLogonSet& set, QWidget* owner, const std::string& caption);
