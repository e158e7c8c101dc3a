#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "pc/key.h"

namespace pc {

class Mouse;
class Video;

// What the screenshot key does: the host saves the screen as it is at that moment and says
// what became of it, for the terminal's title or the window's caption.
using ScreenshotTaker = std::function<std::string()>;

// What the emulated PC needs from the host side: keys and sound. The terminal, the window and
// the headless front end implement it; the host picks one at start.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  // A key the user has already typed, if any; never waits.
  virtual std::optional<Key> poll_key() = 0;
  // Brings the host screen up to date with the video adapter and the mouse pointer over it,
  // then waits for the next key (a move of the host's pointer is a key too).
  virtual Key wait_key(const Video& video, const Mouse& mouse) = 0;
  virtual void tone(int frequency_hz, int duration_ms) = 0;

  void set_screenshot_taker(ScreenshotTaker taker) { screenshot_taker_ = std::move(taker); }

 protected:
  // The message of the screenshot key; empty when the host takes no screenshots.
  std::string take_screenshot() const {
    return screenshot_taker_ ? screenshot_taker_() : std::string();
  }

 private:
  ScreenshotTaker screenshot_taker_;
};

}  // namespace pc
