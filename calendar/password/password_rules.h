// What a calendar password may be and how a typed text is checked against
// the value kept in the settings row. The row never holds a password that
// anyone can read back: it holds a verifier, a salted Argon2id hash in a
// text form that no acceptable password can take. A value that is not in
// that form was written by an earlier version, which kept the password in
// clear text; it is compared as it stands until the next create or change.
#pragma once

#include <string>
#include <string_view>

namespace password {

// The verifier's text form starts with this tag; its blank after the first
// character is what no acceptable password can contain.
inline constexpr std::string_view kVerifierTag = "hash ";
// The width of [Password].
inline constexpr std::size_t kStoredLength = 255;

// Why a new password is refused, in the order the checks run.
enum class NewPasswordFault {
  None,
  NotTheSame,     // the two entries differ (even when one is empty)
  Empty,          // both entries empty
  ContainsBlank,  // a blank anywhere
};

NewPasswordFault CheckNewPassword(std::string_view entry, std::string_view reentry);

// Whether start-up must ask for the password: not for an empty value, nor
// for a single blank.
bool AsksAtStartup(std::string_view stored);

// Whether the stored value is a verifier rather than an earlier version's
// clear text.
bool IsVerifier(std::string_view stored);

// A new verifier for the password, with a salt of its own: two verifiers of
// one password differ. Takes a noticeable fraction of a second on purpose.
// Throws std::bad_alloc when the hash cannot get its memory.
std::string MakeVerifier(std::string_view password);

// Whether the typed text is the password the stored value stands for: a
// verifier is verified by libsodium, a clear text must match exactly.
bool Matches(std::string_view typed, std::string_view stored);

}  // namespace password
