#pragma once

namespace host {

// The exit statuses of both programs, as the manual pages list them; a signal that ends a
// program gives 128 and its number (129 hang-up, 130 interrupt, 143 termination request).
namespace exit_status {
inline constexpr int done = 0;
inline constexpr int setup_failed =
    1;                           // the machine could not be set up; in a pipe, no display manager
inline constexpr int usage = 2;  // wrong options or a wrong key script
inline constexpr int script_ran_out = 3;
inline constexpr int commands_refused = 4;  // in a pipe, the display manager refused a command
}  // namespace exit_status

}  // namespace host
