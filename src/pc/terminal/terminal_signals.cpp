#include "pc/terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

namespace pc::terminal {
namespace {

constexpr std::array<int, 3> ending_signals{SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 5> crash_signals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t restore_bytes_max = 512;

// What the handlers use; written before they are installed or while they cannot look (a
// sig_atomic_t length published last).
struct RestoreState {
  int input_descriptor = -1;
  int output_descriptor = -1;
  termios saved_modes{};
  bool modes_saved = false;
  std::array<char, restore_bytes_max> bytes{};
  volatile std::sig_atomic_t byte_count = 0;
  volatile std::sig_atomic_t restored = 0;
  std::array<int, 2> wake_pipe{-1, -1};
  volatile std::sig_atomic_t resized = 0;
};

RestoreState state;  // NOLINT: signal handlers can only reach static storage

struct SavedAction {
  int signal_number = 0;
  struct sigaction action {};
};
std::array<SavedAction, ending_signals.size() + crash_signals.size() + 1> saved_actions{};

void write_all(int descriptor, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = ::write(descriptor, bytes, count);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void restore_terminal() {
  if (state.restored != 0) {
    return;
  }
  state.restored = 1;
  write_all(state.output_descriptor, state.bytes.data(),
            static_cast<std::size_t>(state.byte_count));
  if (state.modes_saved) {
    tcsetattr(state.input_descriptor, TCSANOW, &state.saved_modes);
  }
}

extern "C" void on_ending_signal(int signal_number) {
  restore_terminal();
  _exit(128 + signal_number);
}

extern "C" void on_crash_signal(int signal_number) {
  const int saved_errno = errno;
  restore_terminal();
  // SA_RESETHAND has put the default action back; the signal is delivered again on return.
  raise(signal_number);
  errno = saved_errno;
}

extern "C" void on_resize_signal(int /*signal_number*/) {
  const int saved_errno = errno;
  state.resized = 1;
  const char wake = 'w';
  [[maybe_unused]] const ssize_t ignored = ::write(state.wake_pipe[1], &wake, 1);
  errno = saved_errno;
}

void install(std::size_t slot, int signal_number, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  saved_actions.at(slot).signal_number = signal_number;
  sigaction(signal_number, &action, &saved_actions.at(slot).action);
}

}  // namespace

TerminalSignals::TerminalSignals(int input_descriptor, int output_descriptor) {
  state.input_descriptor = input_descriptor;
  state.output_descriptor = output_descriptor;
  state.modes_saved = tcgetattr(input_descriptor, &state.saved_modes) == 0;
  state.byte_count = 0;
  state.restored = 0;
  state.resized = 0;
  if (pipe(state.wake_pipe.data()) == 0) {
    for (const int end : state.wake_pipe) {
      fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
      fcntl(end, F_SETFD, FD_CLOEXEC);
    }
  }
  std::size_t slot = 0;
  for (const int signal_number : ending_signals) {
    install(slot++, signal_number, on_ending_signal, 0);
  }
  for (const int signal_number : crash_signals) {
    install(slot++, signal_number, on_crash_signal, SA_RESETHAND);
  }
  install(slot, SIGWINCH, on_resize_signal, SA_RESTART);
}

TerminalSignals::~TerminalSignals() {
  for (const auto& saved : saved_actions) {
    sigaction(saved.signal_number, &saved.action, nullptr);
  }
  for (int& end : state.wake_pipe) {
    if (end >= 0) {
      close(end);
      end = -1;
    }
  }
}

void TerminalSignals::set_restore_bytes(std::string_view bytes) {
  state.byte_count = 0;  // a handler running now writes nothing rather than half
  const std::size_t count = std::min(bytes.size(), state.bytes.size());
  std::copy_n(bytes.begin(), count, state.bytes.begin());
  state.byte_count = static_cast<std::sig_atomic_t>(count);
}

int TerminalSignals::wake_descriptor() const {
  return state.wake_pipe[0];
}

bool TerminalSignals::take_resize() {
  std::array<char, 64> drained{};
  while (::read(state.wake_pipe[0], drained.data(), drained.size()) > 0) {
  }
  const bool resized = state.resized != 0;
  state.resized = 0;
  return resized;
}

}  // namespace pc::terminal
