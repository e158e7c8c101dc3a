#pragma once

#include <functional>

namespace pc {

inline constexpr int hung_up_status = 129;      // 128 + SIGHUP, as a shell reports a hang-up
inline constexpr int interrupted_status = 130;  // 128 + SIGINT: Ctrl-C
inline constexpr int terminated_status = 143;   // 128 + SIGTERM

// An end that comes from outside the program: a hang-up (SIGHUP, the terminal gone), a
// termination request (SIGTERM) or the window's close button. Where the program holds work it
// would lose, a signal handler only notes the end, and the program ends at its next key wait,
// where its state is whole: the host's hook keeps the work first. Without such work a signal
// ends the process at once, as before.
struct OutsideEndHooks {
  // Whether the program holds work that an end now would lose; the window's close asks the
  // program first while it does.
  std::function<bool()> holds_unsaved_work;
  // Keeps that work, once, just before the program ends from outside.
  std::function<void(int status)> before_end;
};

// The host's hooks; `defer_signals` says whether a hang-up or termination signal is to wait
// for the next key wait. Empty hooks put the plain behaviour back.
void set_outside_end_hooks(OutsideEndHooks hooks, bool defer_signals);

// For signal handlers (async-signal-safe): whether an end is to wait for the next key wait,
// and noting it; the first end noted stands.
bool outside_end_deferred() noexcept;
void note_outside_end(int status) noexcept;
// The status of the end noted, 0 when none.
int outside_end_noted() noexcept;

bool holds_unsaved_work();
// Runs the hook that keeps the work (once in a process), then ends the program with status.
[[noreturn]] void end_from_outside(int status);
// Ends the program when an end was noted; for every place that waits.
void end_if_noted();

}  // namespace pc
