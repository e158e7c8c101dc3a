#pragma once

#include <string_view>

namespace pc::terminal {

// What the environment says about the terminal the program runs on, and about what runs
// between the two.
struct TerminalEnvironment {
  std::string_view type;  // $TERM
  std::string_view tmux;  // $TMUX, set inside tmux
  std::string_view sty;   // $STY, set inside GNU screen

  static TerminalEnvironment of_process();
};

// Inside tmux or GNU screen: each answers the questions itself, or not at all, and takes some
// of them as its own (an application string is the window's title to tmux, its status line to
// screen). Told by their variables, or a terminal type of theirs (TERM=screen*, tmux*) where
// the variables did not reach the program (sudo, ssh).
bool inside_multiplexer(const TerminalEnvironment& environment);

// Whether kitty's graphics query may be sent: not inside a multiplexer, nor to the Linux
// console, which shows such strings as text.
bool may_ask_kitty(const TerminalEnvironment& environment);

}  // namespace pc::terminal
