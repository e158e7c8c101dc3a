#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace pc {

// Thrown to end a program, normally or from deep inside a call (a fatal stop, Ctrl-C in the
// terminal); run_program catches it and hands the status to whoever started the program.
struct ProgramExit {
  int status = 0;
};

// The statuses of the ends that do not come from the program itself, as a shell reports a
// program ended by that signal: the terminal or the window's display gone, the window closed
// (129); Ctrl-C or SIGINT (130); SIGTERM (143).
inline constexpr int hung_up_status = 129;
inline constexpr int interrupted_status = 130;
inline constexpr int terminated_status = 143;

// What the running program would lose in an abrupt end, and how to keep it. A front end ends
// the program abruptly only where it waits (or sleeps), so the program's state is whole there.
struct AbruptEndHooks {
  // Whether the program holds work an abrupt end would lose; the window's close then asks the
  // program first instead of ending it.
  std::function<bool()> holds_unsaved_work;
  // Keeps that work, once, just before the program ends abruptly.
  std::function<void(int status)> keep_work;
};
// The running program's hooks; empty hooks for none.
void set_abrupt_end_hooks(AbruptEndHooks hooks);
bool holds_unsaved_work();

// Ends the program from a front end, at once, as a hang-up, an interrupt or a termination with
// `status`: the status is noted (abrupt_end_status), the program's work is kept (keep_work,
// once), and ProgramExit unwinds the program, so the host's one closing path runs as on any
// other end.
[[noreturn]] void end_abruptly(int status);

// The signals that end a program (hang-up, interrupt, termination) are not acted on inside
// their handlers: note_end_signal, safe in a handler, notes the status (the first one counts)
// and makes end_wake_descriptor() readable; each front end, at its next wait or sooner,
// calls end_if_signalled(), which ends the program abruptly with that status.
// From the first end on (a signal, or an abrupt end of the front end's own), the ending
// signals that follow are held: a terminal closed sends a hang-up from the kernel and another
// from the shell, and neither may cut the keeping of the work short. Only an interrupt or a
// termination that comes well after the first (the user insisting: a program stuck where
// nothing looks), while no work is being kept, ends the process at once.
enum class EndSignalAction {
  wake,     // the first: the handler wakes whoever waits, the front end ends the program
  hold,     // the end already under way goes on; nothing to do
  end_now,  // the handler puts back what it must and calls end_process_now
};
inline constexpr int insisting_after_ms = 1000;
[[nodiscard]] EndSignalAction note_end_signal(int signal_number) noexcept;
// Ends the process from a signal handler with `status`, after writing the line that says
// where the work was kept, if it was and the line is not out yet (note_kept_line).
[[noreturn]] void end_process_now(int status) noexcept;
// The line for standard error that says where the work was kept; once noted, it goes out
// once: by write_kept_line, or by an end at once.
void note_kept_line(std::string_view line) noexcept;
void write_kept_line() noexcept;
void end_if_signalled();
bool end_signalled();
int end_wake_descriptor();
// A part loaded as a module holds its own copy of this record: it reads the signals its program
// noted through the program's signalled_end_status, handed over as a plain function.
using SignalledEndStatus = int (*)() noexcept;
int signalled_end_status() noexcept;  // 128 + the signal noted, 0 for none
void read_end_signals_from(SignalledEndStatus program_status);
// The status of the abrupt end under way, if one is; forget_abrupt_end() clears it (and a
// signal noted) for the next program run in the same process.
std::optional<int> abrupt_end_status();
void forget_abrupt_end();

}  // namespace pc
