#include "host/descriptor_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "pc/program_exit.h"

namespace host {

DescriptorInput::int_type DescriptorInput::underflow() {
  if (gptr() < egptr()) {
    return traits_type::to_int_type(*gptr());
  }
  for (;;) {
    pc::end_if_signalled();
    std::array<pollfd, 2> waits{{{descriptor_, POLLIN, 0}, {pc::end_wake_descriptor(), POLLIN, 0}}};
    if (poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) {
      return traits_type::eof();
    }
    pc::end_if_signalled();
    if (waits[0].revents == 0) {
      continue;
    }
    const ssize_t count = ::read(descriptor_, buffer_.data(), buffer_.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    if (count <= 0) {
      return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
    return traits_type::to_int_type(*gptr());
  }
}

}  // namespace host
