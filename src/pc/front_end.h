#pragma once

#include <optional>

#include "pc/key.h"

namespace pc {

class Mouse;
class Video;

// What the emulated PC needs from the host side: keys and sound. The terminal and the
// headless front end implement it; the machine picks one at start.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // A key the user has already typed, if any; never waits.
  virtual std::optional<Key> poll_key() = 0;
  // Brings the host screen up to date with the video adapter and the mouse pointer over it,
  // then waits for the next key (a move of the host's pointer is a key too).
  virtual Key wait_key(const Video& video, const Mouse& mouse) = 0;
  virtual void tone(int frequency_hz, int duration_ms) = 0;
};

}  // namespace pc
