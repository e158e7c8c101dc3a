#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace display {

inline constexpr std::size_t cursor_record_bytes = 68;

// The mouse pointer the display manager keeps: shown or not, and the shape of the last cursor
// file it was given (hot spot, then the screen mask ANDed with the screen and the cursor mask
// XORed over it; bit 15 of a row word is the leftmost pixel).
struct MousePointer {
  bool shown = false;
  int hot_spot_x = 0;
  int hot_spot_y = 0;
  std::array<std::uint16_t, 16> screen_mask{};
  std::array<std::uint16_t, 16> cursor_mask{};
  std::string file;  // the path it was read from; empty for the built-in arrow

  MousePointer();
};

// The pointer held by a cursor file's first 68 bytes; nothing when there are fewer.
std::optional<MousePointer> pointer_from_record(std::span<const std::uint8_t> bytes);

}  // namespace display
