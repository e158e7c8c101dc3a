#include "support/key_front_end.h"

#include "pc/key_table.h"

namespace fuzzing {
namespace {

// Bytes below the first of these are the keys of the key table; then come a click, a pointer
// move and a move to an exact pixel; the rest are characters.
constexpr std::uint8_t click_byte = 0x1D;
constexpr std::uint8_t move_byte = 0x1E;
constexpr std::uint8_t first_character_byte = 0x20;

// A mouse key from the byte that starts it and those after it (0 past the end).
pc::Key mouse_key(std::span<const std::uint8_t> bytes, std::size_t& at) {
  const auto after = [&](std::size_t offset) -> int {
    return at + offset < bytes.size() ? bytes[at + offset] : 0;
  };
  const int row = after(1) % 32;
  const int column = after(2) % 96;
  const std::uint8_t kind = bytes[at];
  const auto buttons = static_cast<std::uint8_t>(after(3) % 8);
  at += kind == click_byte ? 2 : 3;
  if (kind == click_byte) {
    return pc::Key::click(row, column);
  }
  if (kind == move_byte) {
    return pc::Key::move(row, column, buttons);
  }
  return pc::Key::move_to_pixel(row, column, column * 8, row * 8, buttons);
}

}  // namespace

void KeyFrontEnd::set_keys(std::span<const std::uint8_t> bytes) {
  keys_.clear();
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const std::uint8_t byte = bytes[at];
    if (byte >= first_character_byte) {
      keys_.push_back(pc::Key::character(byte));
    } else if (byte >= click_byte) {
      keys_.push_back(mouse_key(bytes, at));
    } else {
      const std::span<const pc::KeySpelling> named = pc::key_spellings();
      keys_.push_back(named[byte % named.size()].key);
    }
  }
}

pc::Key KeyFrontEnd::wait_key(const pc::Video& /*video*/, const pc::Mouse& /*mouse*/) {
  if (keys_.empty()) {
    throw KeysUsedUp{};
  }
  const pc::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace fuzzing
