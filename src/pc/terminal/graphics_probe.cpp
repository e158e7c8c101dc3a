#include "pc/terminal/graphics_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <string_view>

namespace pc::terminal {

StartUpInput read_answers(int input_descriptor, int wait_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  AnswerReader reader;
  while (!reader.complete()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      break;
    }
    pollfd wait{input_descriptor, POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0 || (wait.revents & POLLIN) == 0) {
      break;
    }
    std::array<char, 256> bytes{};
    const ssize_t count = ::read(input_descriptor, bytes.data(), bytes.size());
    if (count <= 0) {
      break;  // the key reading finds out what became of the terminal
    }
    reader.feed(std::string_view(bytes.data(), static_cast<std::size_t>(count)));
  }
  return StartUpInput{reader.answers(), reader.take_other_bytes()};
}

CellSize window_cell_size(int descriptor) {
  winsize size{};
  if (::ioctl(descriptor, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {};
  }
  return CellSize{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

}  // namespace pc::terminal
