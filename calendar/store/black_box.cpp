// Deciphering of the built-in connect string: TEA in 32 cycles under the
// program's own key and cycle constant, two characters per block.
#include "calendar/store/black_box.h"

#include <charconv>
#include <cstddef>
#include <vector>

namespace {

constexpr std::uint32_t kDelta = 0x8A5CD789;
constexpr int kCycles = 32;

// The connect string is held enciphered only so that it does not stand in
// the binary as readable text inviting a hand edit; it names the data
// source and carries no credentials, so nothing here is a secret.
constexpr std::string_view kConnectTable =
    "783895043/446021017/3426625480/2234917776/3831491282/4040390449/"
    "3147763934/1240223560/2929288427/3381141377/2469876092/3786614711/"
    "1124129518/3237280550/1449878786/285684626/4015218091/3698209278/"
    "3959057613/2420559948/2066844460/3471068371/3525523875/1187638031/"
    "341147909/1487948719/3610307462/2008722703/2747273403/561396262/"
    "3108641975/2287546106/2413998641/4041283904/3636516769/4019326472/"
    "1457482296/346786789/211074801/849494484/1584976467/3528616796/";

// Reads "n/n/.../" up to the first token that is not a whole unsigned
// 32-bit number followed by "/"; whatever follows it is ignored.
std::vector<std::uint32_t> ReadNumbers(std::string_view text) {
  std::vector<std::uint32_t> numbers;
  for (;;) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
      return numbers;
    }
    std::uint32_t value = 0;
    const char* end = text.data() + slash;
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) {
      return numbers;
    }
    numbers.push_back(value);
    text.remove_prefix(slash + 1);
  }
}

}  // namespace

CBlackBox::CBlackBox() : key_{0x6A3F19C4, 0xD20B7E51, 0x3C84A9F2, 0x91E6052B} {}

std::string CBlackBox::Decipher(std::string_view text) const {
  const std::vector<std::uint32_t> numbers = ReadNumbers(text);
  std::string plain;
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {  // an unpaired last number is dropped
    std::uint32_t y = numbers[i];
    std::uint32_t z = numbers[i + 1];
    std::uint32_t sum = kDelta * kCycles;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      z -= ((y << 4) + key_[2]) ^ (y + sum) ^ ((y >> 5) + key_[3]);
      y -= ((z << 4) + key_[0]) ^ (z + sum) ^ ((z >> 5) + key_[1]);
      sum -= kDelta;
    }
    plain += static_cast<char>(y & 0xFF);
    plain += static_cast<char>(z & 0xFF);
  }
  return plain;
}

std::string CBlackBox::BuiltInConnectString() const { return Decipher(kConnectTable); }

// A text of odd length gets a NUL byte as the second character of its last
// block, which Decipher then gives back.
std::string CBlackBox::Encipher(std::string_view plain) const {
  std::string text;
  for (std::size_t i = 0; i < plain.size(); i += 2) {
    std::uint32_t y = static_cast<unsigned char>(plain[i]);
    std::uint32_t z = i + 1 < plain.size() ? static_cast<unsigned char>(plain[i + 1]) : 0;
    std::uint32_t sum = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
      sum += kDelta;
      y += ((z << 4) + key_[0]) ^ (z + sum) ^ ((z >> 5) + key_[1]);
      z += ((y << 4) + key_[2]) ^ (y + sum) ^ ((y >> 5) + key_[3]);
    }
    text += std::to_string(y) + '/' + std::to_string(z) + '/';
  }
  return text;
}
