/*
 * Looks a terminal type up in terminfo and turns the outcome into a message, which is empty when
 * the type has cup and lacks hc. The lookup works through the global cur_term, so the terminal
 * already in use is remembered first and set again once both capabilities have been read and the
 * temporary entry deleted.
 */
#include "pc/terminal/terminal_type.h"

// Before term.h, whose capability macros would rewrite its field names.
#include "pc/terminal/terminal_output.h"

#include <curses.h>
#include <term.h>

#include <cstdlib>

namespace pc::terminal {
namespace {

constexpr int hardcopy_status = 1;  // what setupterm reports for a printing terminal

std::string name_of(const char* terminal_type) {
  const char* name = terminal_type != nullptr ? terminal_type : std::getenv("TERM");
  return name != nullptr ? name : "(TERM not set)";
}

std::string cannot_place_cursor(const std::string& name) {
  return "terminal type " + name +
         " cannot place the cursor; a full-screen terminal is needed (TERM=xterm or vt100, for "
         "instance)";
}

}  // namespace

std::string terminal_type_problem(const char* terminal_type, int output_descriptor) {
  TERMINAL* const in_use = cur_term;
  int status = 0;
  // With a status pointer given, setupterm returns an error instead of printing a message and
  // ending the process.
  if (setupterm(terminal_type, output_descriptor, &status) != OK) {
    return status == hardcopy_status
               ? cannot_place_cursor(name_of(terminal_type))
               : "cannot start the terminal screen for terminal type " + name_of(terminal_type);
  }
  const bool addressable = !terminfo_string("cup").empty();
  const bool hardcopy = tigetflag("hc") > 0;
  del_curterm(cur_term);
  set_curterm(in_use);
  return addressable && !hardcopy ? std::string() : cannot_place_cursor(name_of(terminal_type));
}

}  // namespace pc::terminal
