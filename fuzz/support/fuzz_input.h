#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace fuzzing {

// The bytes of one fuzz input, taken from the front. Past the end every read gives 0 or
// nothing, so a target never has to check the length itself.
class FuzzInput {
 public:
  explicit FuzzInput(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool empty() const { return at_ >= bytes_.size(); }

  std::uint8_t byte() { return empty() ? std::uint8_t{0} : bytes_[at_++]; }

  // Up to `count` bytes.
  std::span<const std::uint8_t> take(std::size_t count) {
    const std::size_t length = std::min(count, bytes_.size() - std::min(at_, bytes_.size()));
    std::span<const std::uint8_t> piece = bytes_.subspan(std::min(at_, bytes_.size()), length);
    at_ += length;
    return piece;
  }

  // The bytes up to the next `separator` (which is skipped), or up to the end.
  std::string text_until(std::uint8_t separator) {
    std::string text;
    while (!empty()) {
      const std::uint8_t next = byte();
      if (next == separator) {
        break;
      }
      text.push_back(static_cast<char>(next));
    }
    return text;
  }

  std::span<const std::uint8_t> rest() { return take(bytes_.size()); }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

inline std::string_view as_text(std::span<const std::uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Stops the run with a message that names what was broken; libFuzzer saves the input.
[[noreturn]] void broken_rule(std::string_view rule);

}  // namespace fuzzing
