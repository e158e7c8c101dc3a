#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pc/key.h"

namespace pc::terminal {

// Where the emulated screen sits on the terminal: centred when the terminal is larger, or not
// at all when it is smaller.
struct Placement {
  bool fits = false;
  int top = 0;  // 0-based terminal row and column of the screen's first cell
  int left = 0;
  int rows = 0;
  int columns = 0;
  bool operator==(const Placement&) const = default;
};

Placement place_screen(int terminal_rows, int terminal_columns, int screen_rows,
                       int screen_columns);

// A click at a 1-based terminal cell as a click on the emulated screen; empty outside it.
std::optional<Key> click_on_screen(const Placement& placement, const Key& terminal_click);

// The plain message shown instead of the screen on a terminal too small for it, cut into lines
// that fit the terminal's width.
std::vector<std::string> too_small_message(int terminal_rows, int terminal_columns, int screen_rows,
                                           int screen_columns);

}  // namespace pc::terminal
