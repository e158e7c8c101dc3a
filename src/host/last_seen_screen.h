#pragma once

#include <optional>

#include "pc/front_end.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace host {

// Stands in front of a front end and keeps a copy of the screen and the mouse pointer each time
// the program waits for a key: what the user last saw, for the screen dump. A program that
// clears the screen as it leaves would otherwise leave only the cleared screen to dump.
class LastSeenScreen : public pc::FrontEnd {
 public:
  explicit LastSeenScreen(pc::FrontEnd& inner) : inner_(inner) {}

  std::optional<pc::Key> poll_key() override { return inner_.poll_key(); }
  pc::Key wait_key(const pc::Video& video, const pc::Mouse& mouse) override;
  void tone(int frequency_hz, int duration_ms) override { inner_.tone(frequency_hz, duration_ms); }

  // The screen at the last key wait; nullptr when the program never waited for a key.
  const pc::Video* video() const { return video_ ? &*video_ : nullptr; }
  const pc::Mouse* mouse() const { return mouse_ ? &*mouse_ : nullptr; }

 private:
  pc::FrontEnd& inner_;
  std::optional<pc::Video> video_;
  std::optional<pc::Mouse> mouse_;
};

}  // namespace host
