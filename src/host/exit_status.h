#pragma once

namespace host {

// The exit statuses of both programs, as the manual pages list them.
namespace exit_status {
inline constexpr int done = 0;
inline constexpr int setup_failed =
    1;                           // the machine could not be set up; in a pipe, no display manager
inline constexpr int usage = 2;  // wrong options or a wrong key script
inline constexpr int script_ran_out = 3;
inline constexpr int hang_up = 129;
inline constexpr int interrupt = 130;
}  // namespace exit_status

}  // namespace host
