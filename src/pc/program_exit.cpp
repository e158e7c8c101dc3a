#include "pc/program_exit.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace pc {
namespace {

constexpr int signal_status_base = 128;

// Reached from signal handlers: static storage and sig_atomic_t only.
volatile std::sig_atomic_t signalled_status = 0;  // NOLINT: written by signal handlers
volatile std::sig_atomic_t ending_status = 0;     // NOLINT: the abrupt end under way
std::array<int, 2> wake_pipe{-1, -1};             // NOLINT: written to by signal handlers
// Where the noted signal is read: here, or in the program that loaded this module.
const volatile std::sig_atomic_t* noted_status = &signalled_status;  // NOLINT: see above
int program_wake_descriptor = -1;                                    // NOLINT: see above

void open_wake_pipe() {
  if (wake_pipe[0] >= 0 || pipe(wake_pipe.data()) != 0) {
    return;
  }
  for (const int end : wake_pipe) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
}

}  // namespace

void end_abruptly(int status) {
  ending_status = status;
  throw ProgramExit{status};
}

bool note_end_signal(int signal_number) noexcept {
  if (signalled_status != 0) {
    return false;
  }
  signalled_status = signal_status_base + signal_number;
  if (wake_pipe[1] >= 0) {
    const char byte = 'e';
    [[maybe_unused]] const ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
  }
  return true;
}

void end_if_signalled() {
  if (*noted_status != 0) {
    end_abruptly(*noted_status);
  }
}

bool end_signalled() {
  return *noted_status != 0;
}

int end_wake_descriptor() {
  if (program_wake_descriptor >= 0) {
    return program_wake_descriptor;
  }
  open_wake_pipe();
  return wake_pipe[0];
}

EndSignals end_signals() {
  return {.status = noted_status, .wake_descriptor = end_wake_descriptor()};
}

void read_end_signals_of(const EndSignals& program) {
  if (program.status != nullptr) {
    noted_status = program.status;
    program_wake_descriptor = program.wake_descriptor;
  }
}

std::optional<int> abrupt_end_status() {
  if (ending_status == 0) {
    return std::nullopt;
  }
  return static_cast<int>(ending_status);
}

void forget_abrupt_end() {
  open_wake_pipe();
  signalled_status = 0;
  ending_status = 0;
  std::array<char, 16> drained{};
  while (::read(wake_pipe[0], drained.data(), drained.size()) > 0) {
  }
}

}  // namespace pc
