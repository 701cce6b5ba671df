// GUID text forms, the component model's error type and its dispatch errors.
#include "platform/com/com.h"

#include "platform/com/dispatch.h"

#include <cstdio>

namespace platform::com {
namespace {

// Returns -1 for any non-hex character so ReadHex can reject the text.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits at text[at]; false on anything else.
bool ReadHex(std::string_view text, std::size_t at, int digits, std::uint32_t& out) {
  // The caller keeps at + digits within text; Parse's length check of 38 guarantees this for every
  // offset it passes.
  out = 0;
  for (int i = 0; i < digits; ++i) {
    const int d = HexDigit(text[at + static_cast<std::size_t>(i)]);
    if (d < 0) return false;
    out = (out << 4) | static_cast<std::uint32_t>(d);
  }
  return true;
}

}  // namespace

std::string Guid::ToString() const {
  // 38 characters of the braced form plus the terminating NUL.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1, data2, data3,
                data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6], data4[7]);
  return text;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
  if (text.size() != 38 || text.front() != '{' || text.back() != '}' || text[9] != '-' || text[14] != '-' ||
      text[19] != '-' || text[24] != '-') {
    return std::nullopt;
  }
  Guid guid;
  std::uint32_t value = 0;
  if (!ReadHex(text, 1, 8, value)) return std::nullopt;
  guid.data1 = value;
  if (!ReadHex(text, 10, 4, value)) return std::nullopt;
  guid.data2 = static_cast<std::uint16_t>(value);
  if (!ReadHex(text, 15, 4, value)) return std::nullopt;
  guid.data3 = static_cast<std::uint16_t>(value);
  // The last eight bytes: two before the fourth dash, six after it.
  static constexpr std::size_t kByteAt[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kByteAt[i], 2, value)) return std::nullopt;
    guid.data4[i] = static_cast<std::uint8_t>(value);
  }
  return guid;
}

// The HRESULT is kept beside the message, which what() returns.
ComError::ComError(HRESULT code, const std::string& message) : std::runtime_error(message), code_(code) {}

void ThrowUnknownProperty(const std::string& control, DispId id) {
  // For control "Grid" and id 7 the message reads "Grid: no property 7".
  throw ComError(DISP_E_MEMBERNOTFOUND, control + ": no property " + std::to_string(id));
}

void ThrowTypeMismatch(const std::string& control, DispId id) {
  // Carries DISP_E_TYPEMISMATCH, so a caller can use Code() to tell a wrong type from an unknown
  // id.
  throw ComError(DISP_E_TYPEMISMATCH, control + ": wrong type for property " + std::to_string(id));
}

}  // namespace platform::com
