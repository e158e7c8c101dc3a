#include "pc/keyboard.h"

#include "pc/front_end.h"

namespace pc {

std::optional<Key> Keyboard::poll() {
  if (!buffer_.empty()) {
    Key key = buffer_.front();
    buffer_.pop_front();
    return key;
  }
  return front_end_.poll_key();
}

Key Keyboard::wait() {
  if (!buffer_.empty()) {
    Key key = buffer_.front();
    buffer_.pop_front();
    return key;
  }
  return front_end_.wait_key(video_);
}

void Keyboard::discard_waiting() {
  buffer_.clear();
  while (front_end_.poll_key().has_value()) {
  }
}

}  // namespace pc
