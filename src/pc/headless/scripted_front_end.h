#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "pc/front_end.h"
#include "pc/headless/script_parser.h"

namespace pc {

// Plays a user's key script at the program's key waits, in front of another front end (the
// terminal: the user's own keys come after the script) or of nobody (headless: the screen lives
// only in memory and the speaker is silent). Keys are handed out only when the program waits,
// never to a poll, so a program that empties the keyboard buffer does not eat the script.
//
// The screen changes only between key waits, so a WAIT is decided at the wait it meets: its text
// is on the screen then, or it never comes. A failed WAIT, and with nobody behind a script that
// has run out, stop the program with ScriptExhausted.
class ScriptedFrontEnd : public FrontEnd {
 public:
  using Sleep = std::function<void(int duration_ms)>;

  // user may be null: nobody types after the script. sleep serves PAUSE (real time by default).
  ScriptedFrontEnd(std::vector<ScriptStep> steps, std::unique_ptr<FrontEnd> user, Sleep sleep = {});

  std::optional<Key> poll_key() override;
  Key wait_key(const Video& video, const Mouse& mouse) override;
  void tone(int frequency_hz, int duration_ms) override;

  std::size_t keys_served() const { return keys_served_; }
  std::size_t steps_left() const { return steps_.size() - next_step_; }

 private:
  // The next key of the script for this wait, or none when the script has run out.
  std::optional<Key> play(const Video& video);

  std::vector<ScriptStep> steps_;
  std::size_t next_step_ = 0;
  std::size_t keys_served_ = 0;
  std::unique_ptr<FrontEnd> user_;
  Sleep sleep_;
};

// Whether the screen shows text (code page 437) within one of its rows.
bool screen_shows(const Video& video, std::string_view text);

}  // namespace pc
