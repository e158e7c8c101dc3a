#include "display/mouse_pointer.h"

namespace display {

namespace {

std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8u));
}

// The arrow the pointer has until a cursor file is given: a left-leaning triangle.
constexpr std::array<std::uint16_t, 16> arrow_rows = {
    0x0000, 0x4000, 0x6000, 0x7000, 0x7800, 0x7C00, 0x7E00, 0x7F00,
    0x7F80, 0x7C00, 0x6C00, 0x4600, 0x0600, 0x0300, 0x0300, 0x0000,
};

}  // namespace

MousePointer::MousePointer() : cursor_mask(arrow_rows) {
  for (std::size_t row = 0; row < screen_mask.size(); ++row) {
    const std::uint16_t shape = arrow_rows[row];
    const auto outline = static_cast<std::uint16_t>(shape | (shape << 1u) | (shape >> 1u));
    screen_mask[row] = static_cast<std::uint16_t>(~outline);
  }
}

std::optional<MousePointer> pointer_from_record(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < cursor_record_bytes) {
    return std::nullopt;
  }
  MousePointer pointer;
  pointer.hot_spot_x = static_cast<std::int16_t>(word_at(bytes, 0));
  pointer.hot_spot_y = static_cast<std::int16_t>(word_at(bytes, 2));
  for (std::size_t row = 0; row < 16; ++row) {
    pointer.screen_mask[row] = word_at(bytes, 4 + 2 * row);
    pointer.cursor_mask[row] = word_at(bytes, 36 + 2 * row);
  }
  return pointer;
}

}  // namespace display
