// The desktop's secret store (the Secret Service, through QtKeychain) for the
// account's password. Each call waits for the store's answer in a local
// event loop, so the windows keep painting while a keyring asks to be
// unlocked. Nothing is ever written anywhere else: a store that does not
// answer is reported, never replaced by a file.
#pragma once

#include <optional>
#include <string>

class CSecretStore final {
 public:
  enum class Answer { Done, NotFound, NoStore };

  // Done with the password, NotFound where the store holds none for key,
  // NoStore where no store answered or it refused.
  Answer Read(const std::string& key, std::string& password);
  Answer Write(const std::string& key, const std::string& password);
  // Done also where there was nothing to forget.
  Answer Forget(const std::string& key);
};
