#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pc/front_end.h"
#include "pc/picture/picture.h"

namespace pc {

// The front end in a web page: the screen on the page's canvas and as text in its live
// region, keys and the mouse from the page, tones through Web Audio. The program's waits give
// the page its turns (emscripten's Asyncify), so the program runs as it does elsewhere.
class WebFrontEnd : public FrontEnd {
 public:
  std::optional<Key> poll_key() override;
  Key wait_key(const Video& video, const Mouse& mouse) override;
  void tone(int frequency_hz, int duration_ms) override;

 private:
  void show(const Video& video, const Mouse& mouse, bool lit);
  std::optional<Key> next_key();

  picture::Picture picture_;
  std::optional<std::uint64_t> shown_video_;
  std::optional<std::uint64_t> shown_mouse_;
  std::string shown_text_;
  bool graphics_ = false;
  bool lit_ = true;  // the text cursor's phase shown
};

}  // namespace pc
