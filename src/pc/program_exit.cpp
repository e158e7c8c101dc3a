#include "pc/program_exit.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <utility>

namespace pc {
namespace {

constexpr int signal_status_base = 128;

// Reached from signal handlers: static storage and sig_atomic_t only.
volatile std::sig_atomic_t signalled_status = 0;  // NOLINT: written by signal handlers
volatile std::sig_atomic_t ending_status = 0;     // NOLINT: the abrupt end under way
std::array<int, 2> wake_pipe{-1, -1};             // NOLINT: written to by signal handlers
AbruptEndHooks installed_hooks;                   // NOLINT: one program per process
bool work_kept = false;                           // NOLINT: kept once per program
SignalledEndStatus program_signals = nullptr;     // NOLINT: set in a module, by its program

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

void set_abrupt_end_hooks(AbruptEndHooks hooks) {
  installed_hooks = std::move(hooks);
  work_kept = false;
}

bool holds_unsaved_work() {
  return installed_hooks.holds_unsaved_work && installed_hooks.holds_unsaved_work();
}

void end_abruptly(int status) {
  ending_status = status;
  if (!work_kept && installed_hooks.keep_work) {
    work_kept = true;
    installed_hooks.keep_work(status);
  }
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

int signalled_end_status() noexcept {
  return program_signals != nullptr ? program_signals() : static_cast<int>(signalled_status);
}

void read_end_signals_from(SignalledEndStatus program_status) {
  program_signals = program_status;
}

void end_if_signalled() {
  if (const int status = signalled_end_status(); status != 0) {
    end_abruptly(status);
  }
}

bool end_signalled() {
  return signalled_end_status() != 0;
}

int end_wake_descriptor() {
  open_wake_pipe();
  return wake_pipe[0];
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
