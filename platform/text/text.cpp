// Windows-1252 <-> UTF-8 and printf-style formatting.
#include "platform/text/text.h"

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

namespace platform::text {
namespace {

// Code points of bytes 0x80..0x9F; the other bytes equal their code point.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// U+FFFD, written wherever a UTF-16 conversion meets broken input or a lone surrogate.
constexpr char32_t kReplacement = 0xFFFD;

// Writes 1 to 4 bytes by code point range; for U+00E9 that is 0xC0|(0xE9>>6)=0xC3, then
// 0x80|(0xE9&0x3F)=0xA9. Callers pass only values up to 0x10FFFF or U+FFFD.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char ToCp1252(char32_t cp) {
  // Below 0x80 and 0xA0..0xFF the byte equals the code point; 0x80..0x9F are found by a linear
  // search of the 32 table entries.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
  }
  // '?' is also the result for a real '?', so callers that must tell the two apart compare the
  // code point too.
  return '?';
}

// Calls visit(code point, valid) for each character; a broken sequence
// gives one call with valid false per byte. Stops early, returning false,
// when visit does.
template <typename Visit>
bool DecodeUtf8(std::string_view utf8, Visit visit) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the continuation count: 110xxxxx one, 1110xxxx two, 11110xxx
    // three; stray continuation bytes and 0xF8..0xFF get 4, which is never valid.
    const std::size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 4;
    // Keeps the lead's payload bits: 0x1F for one continuation, 0x0F for two, 0x07 for three. For
    // "\xC3\xA9", 0x03 shifted by 6 and joined with 0x29 gives 0xE9.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    // i + extra < size means every continuation byte is present; a sequence cut off at the end is
    // invalid.
    bool valid = extra < 4 && i + extra < utf8.size();
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto cont = static_cast<unsigned char>(utf8[i + k]);
      valid = (cont & 0xC0) == 0x80;
      cp = (cp << 6) | (cont & 0x3F);
    }
    // Only the lead byte is consumed, so the bytes after it are tried as new starts; this does not
    // reject overlong forms or surrogates, which IsUtf8 checks itself.
    if (!valid) {
      if (!visit(char32_t{0xFFFD}, false)) return false;
      ++i;
      continue;
    }
    if (!visit(cp, true)) return false;
    i += 1 + extra;
  }
  return true;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  // Room for growth: bytes from 0x80 up take two or three UTF-8 bytes each.
  out.reserve(bytes.size() + bytes.size() / 4);
  for (unsigned char b : bytes) {
    AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  DecodeUtf8(utf8, [&](char32_t cp, bool valid) {
    // Every decoder call gives one byte, so each broken input byte becomes its own '?'.
    out += valid ? ToCp1252(cp) : '?';
    return true;
  });
  return out;
}

std::optional<std::string> Utf8ToCp1252Exact(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const bool whole = DecodeUtf8(utf8, [&](char32_t cp, bool valid) {
    const char byte = ToCp1252(cp);
    // Returning false stops DecodeUtf8 at the first character without a form, so whole is false
    // and the partial out is dropped.
    if (!valid || (byte == '?' && cp != U'?')) return false;
    out += byte;
    return true;
  });
  if (!whole) return std::nullopt;
  return out;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string out;
  // Enough units: each code point takes no more units than its UTF-8 bytes, and each broken byte
  // gives one unit.
  out.reserve(utf8.size());
  DecodeUtf8(utf8, [&](char32_t cp, bool valid) {
    // Surrogate values and values above 0x10FFFF can come out of DecodeUtf8, which does not reject
    // them, and have no UTF-16 form.
    if (!valid || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    // U+1F389 becomes 0xF389 after the subtraction, then 0xD800+0x3C=0xD83C and
    // 0xDC00+0x389=0xDF89.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    return true;
  });
  return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t cp = utf16[i];
    // Only a high surrogate directly followed by a low one forms a pair; the pair is joined back
    // into one code point and both units are consumed.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

std::optional<std::string> ShortenedTo(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes are skipped, so only lead bytes are counted as characters.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Cuts just before the lead byte of character number limit+1: "héllo" with limit 2 gives "hé".
    // With limit 0, any non-empty text gives an empty string.
    if (characters++ == limit) return text.substr(0, i);
  }
  return std::nullopt;
}

bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  return DecodeUtf8(bytes, [&](char32_t cp, bool valid) {
    // i follows the same sequence starts as the decoder, because decoding stops at the first
    // invalid sequence, where the two would part.
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    i += length;
    // The smallest code point each length may carry; less means an overlong form, as 0xC0 0xAF
    // decoding to 0x2F.
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return valid && cp >= kShortest[length] && !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
  });
}

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  // A va_list is used up by one call, so the measuring call gets a copy and the writing call the
  // original.
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  // A negative result, a formatting error, also gives an empty string.
  if (length > 0) {
    out.resize(static_cast<std::size_t>(length));
    // The buffer includes the string's own terminator slot, so the null that vsnprintf writes
    // lands there and the full length fits.
    std::vsnprintf(out.data(), out.size() + 1, format, args);
  }
  va_end(args);
  return out;
}

}  // namespace platform::text
