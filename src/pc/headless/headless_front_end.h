#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "pc/front_end.h"

namespace pc {

// Thrown when a program waits for a key that the test's script does not have: the test fails
// with this message instead of hanging.
struct ScriptExhausted {
  std::string message;
};

// The front end of tests: keys come from a script, one for each wait; tones are recorded by
// the speaker. A key in the script is handed out only when the program blocks for one. A
// malformed script stops the program at its first wait with the script's fault.
class HeadlessFrontEnd : public FrontEnd {
 public:
  // Keys in the syntax of the user's key scripts (pc/headless/script_parser.h), appended.
  void script(std::string_view keys);
  void script_key(const Key& key) { script_.push_back(key); }
  std::size_t keys_left() const { return script_.size(); }
  std::size_t waits() const { return waits_; }

  std::optional<Key> poll_key() override { return std::nullopt; }
  Key wait_key(const Video& video, const Mouse& mouse) override;
  void tone(int, int) override {}

 private:
  std::deque<Key> script_;
  std::size_t waits_ = 0;
  std::string script_error_;
};

}  // namespace pc
