#include "host/last_seen_screen.h"

namespace host {

pc::Key LastSeenScreen::wait_key(const pc::Video& video, const pc::Mouse& mouse) {
  // A burst of keys with nothing drawn between them copies nothing.
  if (!video_ || video_->generation() != video.generation()) {
    video_ = video;
  }
  if (!mouse_ || mouse_->generation() != mouse.generation()) {
    mouse_ = mouse;
  }
  return inner_.wait_key(video, mouse);
}

}  // namespace host
