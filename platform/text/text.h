// Text conversions at the edges of the program. Inside, text is UTF-8 in
// std::string; files from other installations hold Windows-1252 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::text {

// Every byte maps to a code point; the five undefined bytes map to the C1
// controls of the same value so that a round trip keeps them.
std::string Cp1252ToUtf8(std::string_view bytes);

// Characters without a Windows-1252 form become '?'; invalid UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view utf8);

// The Windows-1252 bytes of a text, or nothing when a character has no
// Windows-1252 form or the UTF-8 is broken.
std::optional<std::string> Utf8ToCp1252Exact(std::string_view utf8);

// UTF-16 code units <-> UTF-8. Broken UTF-8 bytes and lone surrogates
// become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

// True when the bytes are well-formed UTF-8: no stray or missing
// continuation bytes, no overlong forms, no surrogates, nothing above
// U+10FFFF. What databases accept as UTF-8 text.
bool IsUtf8(std::string_view bytes);

// UTF-8 text cut to its first `limit` characters, as a column of that many
// characters counts them; none when it has no more.
std::optional<std::string> ShortenedTo(const std::string& text, std::size_t limit);

// printf-style formatting into a string of any length.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform::text
