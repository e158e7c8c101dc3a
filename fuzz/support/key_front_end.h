#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "pc/front_end.h"

namespace fuzzing {

// Thrown when the code under test waits for one key more than the input holds.
struct KeysUsedUp {};

// A front end whose keys come from fuzz bytes, one byte a key (a click or a pointer move takes
// two more for its cell, and a move one more for its buttons). A wait past the last key throws
// KeysUsedUp, so a form run always ends.
class KeyFrontEnd : public pc::FrontEnd {
 public:
  void set_keys(std::span<const std::uint8_t> bytes);

  std::optional<pc::Key> poll_key() override { return std::nullopt; }
  pc::Key wait_key(const pc::Video& video, const pc::Mouse& mouse) override;
  void tone(int, int) override {}

 private:
  std::deque<pc::Key> keys_;
};

}  // namespace fuzzing
