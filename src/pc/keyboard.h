#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "pc/key.h"

namespace pc {

class FrontEnd;
class Mouse;
class Video;

// The keyboard buffer. Keys typed ahead wait in the buffer; when it is empty a read asks the
// front end. The keyboard is the only place where the emulated PC blocks. Moves of the host's
// pointer and the release of a button go to the mouse, and only a reader who follows the mouse
// (the display manager running a form) gets them as well: a move with a button held and a
// release. A click (a button going down) moves the mouse and is then read as a key. Every read
// ends the program first when a signal that ends it was noted (pc/program_exit.h).
class Keyboard {
 public:
  Keyboard(FrontEnd& front_end, const Video& video, Mouse& mouse)
      : front_end_(front_end), video_(video), mouse_(mouse) {}

  void type_ahead(const Key& key) { buffer_.push_back(key); }
  std::optional<Key> poll();  // never waits
  Key wait();                 // blocks until a key comes
  // The same, with the drags and releases of the mouse's buttons too.
  Key wait_following_mouse();
  void discard_waiting();  // reads and drops keys until none is waiting

 private:
  std::optional<Key> next_waiting();
  // True when the key was one that only the mouse takes: a move, or for a reader who does not
  // follow the mouse a drag or a release.
  bool apply_to_mouse(const Key& key, bool following_mouse);
  Key wait_for(bool following_mouse);
  const Key& handed_over(const Key& key);

  FrontEnd& front_end_;
  const Video& video_;
  Mouse& mouse_;
  std::deque<Key> buffer_;
  bool close_handed_over_ = false;  // the last key handed over was the window's close
};

// Line input after a prompt, as DOS programs read a line: echo, Backspace, Left/Right/Home/End
// inside the line, Enter ends it; Up and Down recall earlier lines. The line keys of Unix
// shells work too: Ctrl-A and Ctrl-E (start, end), Ctrl-U and Ctrl-K (clear to the start, to
// the end), Ctrl-W (the word before the cursor), Ctrl-D (the character at the cursor; on an
// empty line it ends the line as Enter does). The line comes back whole, commas included; the
// cursor then stands at the start of the next line.
class LineInput {
 public:
  static constexpr std::size_t length_max = 255;  // as DOS line input; more is not taken
  std::string read_line(Video& video, Keyboard& keyboard, std::string_view prompt);
  const std::vector<std::string>& history() const { return history_; }

 private:
  std::vector<std::string> history_;
};

}  // namespace pc
