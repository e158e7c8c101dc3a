/*
 * Decodes a cursor record of little-endian words into a pointer shape, after its length is
 * checked.
 */
#include "display/mouse_pointer.h"

namespace display {

namespace {

// Does no bounds check: offset + 1 must lie inside bytes. Bytes 34 12 (hex) give 0x1234.
std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8u));
}

}  // namespace

std::optional<pc::PointerShape> pointer_from_record(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < cursor_record_bytes) {
    return std::nullopt;
  }
  pc::PointerShape shape;
  // Through the signed type FFFF (hex) becomes -1.
  shape.hot_spot_x = static_cast<std::int16_t>(word_at(bytes, 0));
  shape.hot_spot_y = static_cast<std::int16_t>(word_at(bytes, 2));
  for (std::size_t row = 0; row < 16; ++row) {
    shape.screen_mask.at(row) = word_at(bytes, 4 + 2 * row);
    shape.cursor_mask.at(row) = word_at(bytes, 36 + 2 * row);
  }
  return shape;
}

}  // namespace display
