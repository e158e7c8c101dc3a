#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "pc/mouse.h"

namespace display {

inline constexpr std::size_t cursor_record_bytes = 68;

// The pointer shape held by a cursor file's first 68 bytes (hot spot, screen mask, cursor mask,
// little-endian words); nothing when there are fewer.
[[nodiscard]] std::optional<pc::PointerShape> pointer_from_record(
    std::span<const std::uint8_t> bytes);

}  // namespace display
