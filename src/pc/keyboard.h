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
// pointer go to the mouse and never to the reader, who keeps waiting; a click moves the mouse
// and is then read as a key.
class Keyboard {
 public:
  Keyboard(FrontEnd& front_end, const Video& video, Mouse& mouse)
      : front_end_(front_end), video_(video), mouse_(mouse) {}

  void type_ahead(const Key& key) { buffer_.push_back(key); }
  std::optional<Key> poll();  // never waits
  Key wait();                 // blocks until a key comes
  void discard_waiting();     // reads and drops keys until none is waiting

 private:
  std::optional<Key> next_waiting();
  // True when the key was a move, which the mouse has taken.
  bool apply_to_mouse(const Key& key);

  FrontEnd& front_end_;
  const Video& video_;
  Mouse& mouse_;
  std::deque<Key> buffer_;
};

// Line input after a prompt, as DOS programs read a line: echo, Backspace, Left/Right/Home/End
// inside the line, Enter ends it; Up and Down recall earlier lines. The line comes back whole,
// commas included; the cursor then stands at the start of the next line.
class LineInput {
 public:
  static constexpr std::size_t length_max = 255;  // as DOS line input; more is not taken
  std::string read_line(Video& video, Keyboard& keyboard, std::string_view prompt);
  const std::vector<std::string>& history() const { return history_; }

 private:
  std::vector<std::string> history_;
};

}  // namespace pc
