// The calendar password in the settings row: what start-up asks for, and
// the one place that writes [Password].
#pragma once

#include <optional>
#include <string>
#include <string_view>

class CLogonSet;

namespace password {

// The caption of the messages the password dialogs show.
inline constexpr const char* kMessageCaption = "TavloCalendar";

// Puts the set on its first row and returns the stored value when start-up
// must ask for it; nothing for a set without a row, an empty value or a
// single blank.
std::optional<std::string> PasswordToAskFor(CLogonSet& set);

// Whether the current row's value checks against the typed text.
bool MatchesStored(const CLogonSet& set, std::string_view typed);

// Each writes [Password] of the set's current row, with the wait cursor.
// On failure the user is told ("SQL error: " and the driver's text), the
// row keeps its value, in memory and stored, and the result is false.
bool StoreNewPassword(CLogonSet& set, std::string_view password);
bool RemovePassword(CLogonSet& set);

// After a logon that an earlier version's clear text let in, the current
// row takes a verifier of it, so that the clear text leaves the file now
// rather than at the next change. Nothing for a verifier. A row that cannot
// be written (a calendar the user may only read) keeps the clear text
// without a word: the logon stands, and the next one tries again.
void ReplaceClearText(CLogonSet& set);

}  // namespace password
