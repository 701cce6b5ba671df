// Password rules and the verifier over libsodium's crypto_pwhash_str
// (Argon2id at the interactive limits).
#include "calendar/password/password_rules.h"

#include <sodium.h>

#include <new>
#include <stdexcept>

namespace password {
namespace {

constexpr char kBlank = ' ';

void InitialiseSodium() {
  static const bool ready = sodium_init() >= 0;
  if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

NewPasswordFault CheckNewPassword(std::string_view entry, std::string_view reentry) {
  if (entry != reentry) return NewPasswordFault::NotTheSame;
  if (entry.empty()) return NewPasswordFault::Empty;
  if (entry.find(kBlank) != std::string_view::npos) return NewPasswordFault::ContainsBlank;
  return NewPasswordFault::None;
}

bool AsksAtStartup(std::string_view stored) { return !stored.empty() && stored != " "; }

bool IsVerifier(std::string_view stored) { return stored.starts_with(kVerifierTag); }

std::string MakeVerifier(std::string_view password) {
  InitialiseSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::bad_alloc();
  }
  return std::string(kVerifierTag) + hash;
}

bool Matches(std::string_view typed, std::string_view stored) {
  if (!IsVerifier(stored)) return typed == stored;
  InitialiseSodium();
  // The hash text as libsodium wants it: terminated, and no longer than
  // its own longest form.
  const std::string hash(stored.substr(kVerifierTag.size()));
  if (hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace password
