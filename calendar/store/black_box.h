// The built-in connect string, held enciphered and deciphered at run time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class CBlackBox {
 public:
  CBlackBox();

  // Numbers in decimal, each followed by "/", deciphered pairwise into two
  // characters each.
  std::string Decipher(std::string_view text) const;
  std::string BuiltInConnectString() const;

  // The matching encryption, used to make the table and by tests.
  std::string Encipher(std::string_view plain) const;

 private:
  std::uint32_t key_[4];
};
