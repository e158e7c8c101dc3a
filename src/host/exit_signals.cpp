#include "host/exit_signals.h"

#include <cerrno>

#include "pc/program_exit.h"

namespace host {
namespace {

constexpr int signal_status_base = 128;  // as a shell reports a program ended by a signal

extern "C" void on_ending_signal(int signal_number) {
  const int saved_errno = errno;
  if (pc::note_end_signal(signal_number) == pc::EndSignalAction::end_now) {
    pc::end_process_now(signal_status_base + signal_number);
  }
  errno = saved_errno;
}

void catch_signal(int signal_number, struct sigaction& earlier) {
  struct sigaction action {};
  action.sa_handler = on_ending_signal;
  sigemptyset(&action.sa_mask);
  for (const int ending : {SIGHUP, SIGINT, SIGTERM}) {
    sigaddset(&action.sa_mask, ending);  // one handler at a time
  }
  sigaction(signal_number, &action, &earlier);
  if (earlier.sa_handler == SIG_IGN) {
    sigaction(signal_number, &earlier, nullptr);  // nohup and the like: it stays ignored
  }
}

}  // namespace

ExitOnSignals::ExitOnSignals() {
  static_cast<void>(pc::end_wake_descriptor());  // the wake-up exists before any signal comes
  catch_signal(SIGHUP, hang_up_);
  catch_signal(SIGINT, interrupt_);
  catch_signal(SIGTERM, terminate_);
}

ExitOnSignals::~ExitOnSignals() {
  if (pc::abrupt_end_status() || pc::end_signalled()) {
    return;  // the process is ending: what comes now is held until it has
  }
  sigaction(SIGHUP, &hang_up_, nullptr);
  sigaction(SIGINT, &interrupt_, nullptr);
  sigaction(SIGTERM, &terminate_, nullptr);
}

}  // namespace host
