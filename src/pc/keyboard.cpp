#include "pc/keyboard.h"

#include "pc/front_end.h"
#include "pc/mouse.h"
#include "pc/program_exit.h"
#include "pc/video.h"

namespace pc {

bool Keyboard::apply_to_mouse(const Key& key, bool following_mouse) {
  if (key.name != KeyName::mouse_move && key.name != KeyName::mouse_click &&
      key.name != KeyName::mouse_release) {
    return false;
  }
  const ModeInfo& mode = video_.mode();
  if (mode.graphics && key.x_px >= 0 && key.y_px >= 0) {
    mouse_.move_to_pixel(mode, key.x_px, key.y_px);
  } else if (key.row > 0 && key.column > 0) {
    mouse_.move_to_cell(mode, key.row, key.column);
  }
  switch (key.name) {
    case KeyName::mouse_click:
      mouse_.press(key.buttons);
      return false;
    case KeyName::mouse_release:
      mouse_.release(key.buttons);
      return !following_mouse;
    default:
      mouse_.set_buttons(key.buttons);
      return !following_mouse || key.buttons == 0;
  }
}

// The window's close: while the program holds work it would lose, the program is asked first
// (the close reaches it as a key); a second close with no other key between ends it, as a
// close ends a program without such work at once.
const Key& Keyboard::handed_over(const Key& key) {
  if (key.name != KeyName::close) {
    close_handed_over_ = false;
    return key;
  }
  if (close_handed_over_ || !holds_unsaved_work()) {
    end_abruptly(hung_up_status);
  }
  close_handed_over_ = true;
  return key;
}

// The next key typed ahead or already typed at the front end, moves applied on the way.
std::optional<Key> Keyboard::next_waiting() {
  for (;;) {
    end_if_signalled();
    std::optional<Key> key;
    if (!buffer_.empty()) {
      key = buffer_.front();
      buffer_.pop_front();
    } else {
      key = front_end_.poll_key();
    }
    if (!key) {
      return key;
    }
    if (!apply_to_mouse(*key, false)) {
      return handed_over(*key);
    }
  }
}

std::optional<Key> Keyboard::poll() {
  return next_waiting();
}

Key Keyboard::wait() {
  return wait_for(false);
}

Key Keyboard::wait_following_mouse() {
  return wait_for(true);
}

// An end from outside (a hang-up, a termination request) noted meanwhile comes first.
Key Keyboard::wait_for(bool following_mouse) {
  for (;;) {
    end_if_signalled();
    Key key;
    if (!buffer_.empty()) {
      key = buffer_.front();
      buffer_.pop_front();
    } else {
      key = front_end_.wait_key(video_, mouse_);
      end_if_signalled();
    }
    if (!apply_to_mouse(key, following_mouse)) {
      return handed_over(key);
    }
  }
}

void Keyboard::discard_waiting() {
  while (next_waiting().has_value()) {
  }
}

}  // namespace pc
