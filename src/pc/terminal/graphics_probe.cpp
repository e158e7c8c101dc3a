#include "pc/terminal/graphics_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace pc::terminal {

StartUpInput read_answers(int input_descriptor, int wait_ms) {
  AnswerReader reader;
  read_answers_into(reader, input_descriptor, wait_ms);
  return StartUpInput{reader.answers(), reader.take_other_bytes()};
}

void read_answers_into(AnswerReader& reader, int input_descriptor, int wait_ms) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wait_ms);
  // Past the deadline what is waiting already is still read, a few reads of it.
  constexpr int reads_past_deadline_max = 8;
  int reads_past_deadline = 0;
  while (!reader.complete() && reads_past_deadline < reads_past_deadline_max) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const int left_ms = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    pollfd wait{input_descriptor, POLLIN, 0};
    const int ready = ::poll(&wait, 1, left_ms);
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
    reads_past_deadline += left_ms == 0 ? 1 : 0;
  }
}

CellSize window_cell_size(int descriptor) {
  winsize size{};
  if (::ioctl(descriptor, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
    return {};
  }
  return CellSize{size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row};
}

}  // namespace pc::terminal
