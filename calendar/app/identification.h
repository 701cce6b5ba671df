// The value a running calendar answers when a starting one asks who it is.
#pragma once

#include <cstdint>

inline constexpr std::uint32_t kIdentificationValue = 0x54A71C0Du;
