#pragma once

#include <cstddef>
#include <cstdint>

namespace cursor {

// The directory of a Windows cursor or icon: 6 bytes, then 16 for each image.
inline constexpr std::size_t directory_size = 6;
inline constexpr std::size_t entry_size = 16;
inline constexpr std::uint16_t icon_type = 1;
inline constexpr std::uint16_t cursor_type = 2;

}  // namespace cursor
