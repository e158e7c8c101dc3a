/*
 * Hands out buffered bytes and refills the buffer only when it is used up.
 */
#include "host/descriptor_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "pc/program_exit.h"

namespace host {

int DescriptorInput::next_byte() {
  if (next_ < held_) {
    return buffer_[next_++];
  }
  for (;;) {
    pc::end_if_signalled();
    std::array<pollfd, 2> waits{{{descriptor_, POLLIN, 0}, {pc::end_wake_descriptor(), POLLIN, 0}}};
    if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) {
      return -1;
    }
    pc::end_if_signalled();
    // Nothing to read: an interrupted poll or the other descriptor ended the wait, and read could
    // block here.
    if (waits[0].revents == 0) {
      continue;
    }
    const ssize_t count = ::read(descriptor_, buffer_.data(), buffer_.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (count <= 0) {
      return -1;
    }
    held_ = static_cast<std::size_t>(count);
    // Byte 0 is returned now, so the next call starts at 1.
    next_ = 1;
    return buffer_[0];
  }
}

}  // namespace host
