#include "pc/program_exit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <utility>

namespace pc {
namespace {

constexpr int signal_status_base = 128;

// Reached from signal handlers: static storage, sig_atomic_t and lock-free atomics only.
static_assert(std::atomic<int>::is_always_lock_free &&
              std::atomic<std::int64_t>::is_always_lock_free &&
              std::atomic<std::size_t>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);
std::atomic<int> signalled_status{0};          // NOLINT: written by signal handlers
volatile std::sig_atomic_t ending_status = 0;  // NOLINT: the abrupt end under way
std::atomic<std::int64_t> end_began_ms{0};     // NOLINT: 0 before the first end of any kind
std::atomic<bool> keeping_work{false};         // NOLINT: the keeping under way
constexpr std::size_t kept_line_max = 4096;
std::array<char, kept_line_max> kept_line{};   // NOLINT: written out by an end at once
std::atomic<std::size_t> kept_line_length{0};  // NOLINT: 0 once it is out
std::array<int, 2> wake_pipe{-1, -1};          // NOLINT: written to by signal handlers
AbruptEndHooks installed_hooks;                // NOLINT: one program per process
bool work_kept = false;                        // NOLINT: kept once per program
SignalledEndStatus program_signals = nullptr;  // NOLINT: set in a module, by its program

// Milliseconds of the monotonic clock, from 1: safe in a signal handler.
std::int64_t monotonic_ms() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  constexpr std::int64_t ms_per_s = 1000;
  constexpr std::int64_t ns_per_ms = 1'000'000;
  return (static_cast<std::int64_t>(now.tv_sec) * ms_per_s) + (now.tv_nsec / ns_per_ms) + 1;
}

void note_end_began() noexcept {
  std::int64_t none = 0;
  end_began_ms.compare_exchange_strong(none, monotonic_ms());
}

// Clears the keeping flag however the keeping ends.
struct KeepingWork {
  KeepingWork() { keeping_work = true; }
  ~KeepingWork() { keeping_work = false; }
  KeepingWork(const KeepingWork&) = delete;
  KeepingWork& operator=(const KeepingWork&) = delete;
};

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
  note_end_began();
  if (!work_kept && installed_hooks.keep_work) {
    work_kept = true;
    const KeepingWork keeping;
    installed_hooks.keep_work(status);
  }
  throw ProgramExit{status};
}

EndSignalAction note_end_signal(int signal_number) noexcept {
  note_end_began();
  int none = 0;
  if (signalled_status.compare_exchange_strong(none, signal_status_base + signal_number)) {
    if (wake_pipe[1] >= 0) {
      const char byte = 'e';
      [[maybe_unused]] const ssize_t ignored = ::write(wake_pipe[1], &byte, 1);
    }
    return EndSignalAction::wake;
  }
  // A hang-up comes twice when a terminal closes (the kernel, the shell): never the user.
  const bool insisting =
      signal_number != SIGHUP && monotonic_ms() - end_began_ms >= insisting_after_ms;
  return insisting && !keeping_work ? EndSignalAction::end_now : EndSignalAction::hold;
}

void end_process_now(int status) noexcept {
  write_kept_line();
  _exit(status);
}

void note_kept_line(std::string_view line) noexcept {
  kept_line_length = 0;
  const std::size_t length = std::min(line.size(), kept_line.size());
  std::copy_n(line.begin(), length, kept_line.begin());
  kept_line_length = length;
}

void write_kept_line() noexcept {
  const std::size_t length = kept_line_length.exchange(0);
  const char* bytes = kept_line.data();
  for (std::size_t left = length; left > 0;) {
    const ssize_t written = ::write(STDERR_FILENO, bytes, left);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return;
    }
    bytes += written;
    left -= static_cast<std::size_t>(written);
  }
}

int signalled_end_status() noexcept {
  return program_signals != nullptr ? program_signals() : signalled_status.load();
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
  end_began_ms = 0;
  kept_line_length = 0;
  std::array<char, 16> drained{};
  while (::read(wake_pipe[0], drained.data(), drained.size()) > 0) {
  }
}

}  // namespace pc
