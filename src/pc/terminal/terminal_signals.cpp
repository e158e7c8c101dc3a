#include "pc/terminal/terminal_signals.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>

#include "pc/program_exit.h"

namespace pc::terminal {
namespace {

// Ended with 128 + the signal, as a shell reports them.
constexpr std::array<int, 3> exiting_signals{SIGINT, SIGTERM, SIGHUP};
// Every other signal that ends the process when not handled: its own action after the restore,
// so the process ends (and dumps core) just as it would have.
constexpr std::array<int, 19> fatal_signals{
    SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM,   SIGPIPE, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,
    SIGPWR,  SIGSYS,  SIGTRAP, SIGSTKFLT, SIGSEGV, SIGBUS,    SIGFPE,  SIGILL,  SIGABRT};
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
  volatile std::sig_atomic_t continued = 0;
};

RestoreState state;  // NOLINT: signal handlers can only reach static storage

struct SavedAction {
  bool installed = false;
  struct sigaction action {};  // the earlier one, put back at the end
  struct sigaction ours {};
};
std::array<SavedAction, NSIG> saved_actions{};  // NOLINT: put back by the destructor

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

void wake() {
  const char byte = 'w';
  [[maybe_unused]] const ssize_t ignored = ::write(state.wake_pipe[1], &byte, 1);
}

// Noted for the front end, which ends the program through the host's closing path; those that
// follow are held, unless the user insists (pc/program_exit.h).
extern "C" void on_exiting_signal(int signal_number) {
  const int saved_errno = errno;
  switch (note_end_signal(signal_number)) {
    case EndSignalAction::wake:
      wake();
      break;
    case EndSignalAction::hold:
      break;
    case EndSignalAction::end_now:
      restore_terminal();
      end_process_now(128 + signal_number);
  }
  errno = saved_errno;
}

extern "C" void on_fatal_signal(int signal_number) {
  const int saved_errno = errno;
  restore_terminal();
  // SA_RESETHAND has put the default action back; the signal is delivered again on return
  // (at once for one sent from outside, at the faulting instruction for a crash).
  raise(signal_number);
  errno = saved_errno;
}

extern "C" void on_continue_signal(int /*signal_number*/) {
  const int saved_errno = errno;
  state.restored = 0;
  state.continued = 1;
  state.resized = 1;  // the size may have changed meanwhile
  wake();
  errno = saved_errno;
}

extern "C" void on_stop_signal(int signal_number) {
  const int saved_errno = errno;
  restore_terminal();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  sigaction(signal_number, &stop, &ours);
  // Blocked while this handler runs, the signal stops the process once unblocked; a process
  // group without a shell to continue it has the signal dropped instead, and goes on.
  raise(signal_number);
  sigset_t just_this{};
  sigemptyset(&just_this);
  sigaddset(&just_this, signal_number);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  sigaction(signal_number, &ours, nullptr);
  on_continue_signal(SIGCONT);
  errno = saved_errno;
}

extern "C" void on_resize_signal(int /*signal_number*/) {
  const int saved_errno = errno;
  state.resized = 1;
  wake();
  errno = saved_errno;
}

void install(int signal_number, void (*handler)(int), int flags) {
  SavedAction& saved = saved_actions.at(static_cast<std::size_t>(signal_number));
  sigaction(signal_number, nullptr, &saved.action);
  if (saved.action.sa_handler == SIG_IGN) {
    return;  // nohup and the like: the caller wants it ignored
  }
  saved.ours.sa_handler = handler;
  sigemptyset(&saved.ours.sa_mask);
  if (handler == on_exiting_signal) {
    for (const int ending : exiting_signals) {
      sigaddset(&saved.ours.sa_mask, ending);  // one of them at a time
    }
  }
  saved.ours.sa_flags = flags;
  saved.installed = sigaction(signal_number, &saved.ours, nullptr) == 0;
}

void open_wake_pipe() {
  if (pipe(state.wake_pipe.data()) != 0) {
    return;
  }
  for (const int end : state.wake_pipe) {
    fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
    fcntl(end, F_SETFD, FD_CLOEXEC);
  }
}

void stop_signal_blocked(bool blocked) {
  sigset_t just_stop{};
  sigemptyset(&just_stop);
  sigaddset(&just_stop, SIGTSTP);
  sigprocmask(blocked ? SIG_BLOCK : SIG_UNBLOCK, &just_stop, nullptr);
}

}  // namespace

TerminalSignals::TerminalSignals(int input_descriptor, int output_descriptor) {
  state.input_descriptor = input_descriptor;
  state.output_descriptor = output_descriptor;
  state.modes_saved = tcgetattr(input_descriptor, &state.saved_modes) == 0;
  state.byte_count = 0;
  state.restored = 0;
  state.resized = 0;
  state.continued = 0;
  open_wake_pipe();
  for (const int signal_number : exiting_signals) {
    install(signal_number, on_exiting_signal, 0);
  }
  for (const int signal_number : fatal_signals) {
    install(signal_number, on_fatal_signal, SA_RESETHAND);
  }
  for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
    install(signal_number, on_fatal_signal, SA_RESETHAND);
  }
  install(SIGTSTP, on_stop_signal, SA_RESTART);
  install(SIGCONT, on_continue_signal, SA_RESTART);
  install(SIGWINCH, on_resize_signal, SA_RESTART);
}

TerminalSignals::~TerminalSignals() {
  for (std::size_t signal_number = 0; signal_number < saved_actions.size(); ++signal_number) {
    SavedAction& saved = saved_actions.at(signal_number);
    if (saved.installed) {
      sigaction(static_cast<int>(signal_number), &saved.action, nullptr);
      saved.installed = false;
    }
  }
  for (int& end : state.wake_pipe) {
    if (end >= 0) {
      close(end);
      end = -1;
    }
  }
}

void TerminalSignals::take_back_handlers() {
  for (std::size_t signal_number = 0; signal_number < saved_actions.size(); ++signal_number) {
    const SavedAction& saved = saved_actions.at(signal_number);
    if (saved.installed) {
      sigaction(static_cast<int>(signal_number), &saved.ours, nullptr);
    }
  }
}

void TerminalSignals::set_restore_bytes(std::string_view bytes) {
  state.byte_count = 0;  // a handler running now writes nothing rather than half
  const std::size_t count = std::min(bytes.size(), state.bytes.size());
  std::copy_n(bytes.begin(), count, state.bytes.begin());
  state.byte_count = static_cast<std::sig_atomic_t>(count);
}

void TerminalSignals::stop_process() {
  if (saved_actions.at(static_cast<std::size_t>(SIGTSTP)).installed) {
    raise(SIGTSTP);
  }
}

int TerminalSignals::wake_descriptor() const {
  return state.wake_pipe[0];
}

bool TerminalSignals::take_continued() {
  const bool continued = state.continued != 0;
  state.continued = 0;
  return continued;
}

void TerminalSignals::drain_wake() {
  std::array<char, 64> drained{};
  while (::read(state.wake_pipe[0], drained.data(), drained.size()) > 0) {
  }
}

bool TerminalSignals::take_resize() {
  const bool resized = state.resized != 0;
  state.resized = 0;
  return resized;
}

StopDeferred::StopDeferred() {
  stop_signal_blocked(true);
}

StopDeferred::~StopDeferred() {
  stop_signal_blocked(false);
}

}  // namespace pc::terminal
