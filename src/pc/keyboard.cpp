#include "pc/keyboard.h"

#include "pc/front_end.h"
#include "pc/mouse.h"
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

// The next key typed ahead or already typed at the front end, moves applied on the way.
std::optional<Key> Keyboard::next_waiting() {
  for (;;) {
    std::optional<Key> key;
    if (!buffer_.empty()) {
      key = buffer_.front();
      buffer_.pop_front();
    } else {
      key = front_end_.poll_key();
    }
    if (!key || !apply_to_mouse(*key, false)) {
      return key;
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

Key Keyboard::wait_for(bool following_mouse) {
  while (!buffer_.empty()) {
    const Key key = buffer_.front();
    buffer_.pop_front();
    if (!apply_to_mouse(key, following_mouse)) {
      return key;
    }
  }
  for (;;) {
    const Key key = front_end_.wait_key(video_, mouse_);
    if (!apply_to_mouse(key, following_mouse)) {
      return key;
    }
  }
}

void Keyboard::discard_waiting() {
  while (next_waiting().has_value()) {
  }
}

}  // namespace pc
