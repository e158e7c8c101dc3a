#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "pc/key.h"
#include "pc/terminal/frame.h"

namespace pc::terminal {

// Where the emulated screen sits on the terminal: centred when the terminal is larger, or not
// at all when it is smaller.
struct Placement {
  bool fits = false;
  int top = 0;  // 0-based terminal row and column of the screen's first cell
  int left = 0;
  int rows = 0;
  int columns = 0;
  // The screen row on each terminal row when blank rows are left out; empty when all are shown.
  std::vector<int> screen_rows;
  bool operator==(const Placement&) const = default;
};

Placement place_screen(int terminal_rows, int terminal_columns, int screen_rows,
                       int screen_columns);

// A click or a pointer move at a 1-based terminal cell as one on the emulated screen; empty
// outside it.
std::optional<Key> click_on_screen(const Placement& placement, const Key& terminal_click);

// For a terminal with fewer rows than the screen: the screen rows to show, leaving out blank
// rows (never the cursor's), nearest to the bottom first but never the last row, which holds
// the messages. Empty when leaving out blank rows is not enough.
std::vector<int> rows_to_show(const Frame& frame, int terminal_rows);
// The rows the frame needs at least: all but the blank rows that rows_to_show may leave out.
int rows_needed(const Frame& frame);
// The frame with only those rows, the cursor on its row among them.
Frame only_rows(const Frame& frame, std::span<const int> rows);

// The plain message shown instead of the screen on a terminal too small for it, cut into lines
// that fit the terminal's width.
std::vector<std::string> too_small_message(int terminal_rows, int terminal_columns, int screen_rows,
                                           int screen_columns);

}  // namespace pc::terminal
