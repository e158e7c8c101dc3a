#include "host/exit_signals.h"

#include <unistd.h>

#include "pc/outside_end.h"

namespace host {
namespace {

constexpr int signal_status_base = 128;  // as a shell reports a program ended by a signal

// A hang-up or termination request waits for the program's next key wait while it holds work
// to keep (pc/outside_end.h), unless one came before that has not ended it yet.
void end_process(int signal_number) {
  if (signal_number != SIGINT && pc::outside_end_deferred() && pc::outside_end_noted() == 0) {
    pc::note_outside_end(signal_status_base + signal_number);
    return;
  }
  _exit(signal_status_base + signal_number);
}

void catch_signal(int signal_number, struct sigaction& earlier) {
  struct sigaction action {};
  action.sa_handler = end_process;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, &earlier);
}

}  // namespace

ExitOnSignals::ExitOnSignals() {
  catch_signal(SIGHUP, hang_up_);
  catch_signal(SIGINT, interrupt_);
  catch_signal(SIGTERM, terminate_);
}

ExitOnSignals::~ExitOnSignals() {
  sigaction(SIGHUP, &hang_up_, nullptr);
  sigaction(SIGINT, &interrupt_, nullptr);
  sigaction(SIGTERM, &terminate_, nullptr);
}

}  // namespace host
