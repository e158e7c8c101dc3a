#pragma once

#include <string>

#include "pc/terminal/graphics_answers.h"

namespace pc::terminal {

// The longest start-up waits for the terminal's answers; a terminal that answers at all ends
// the wait at once.
inline constexpr int answer_wait_ms = 100;

// Reads the answers to graphics_questions() from input_descriptor until the last one is in or
// wait_ms have passed. What came that is no answer (keys typed meanwhile) goes to other_bytes.
TerminalAnswers read_answers(int input_descriptor, int wait_ms, std::string& other_bytes);

// The cell size the terminal gives with its window size (TIOCGWINSZ's pixel fields); 0 x 0
// when it gives none.
CellSize window_cell_size(int descriptor);

// Whether kitty's graphics query may be sent to a terminal of this type (null for $TERM): the
// Linux console shows such strings as text.
bool may_ask_kitty(const char* terminal_type);

}  // namespace pc::terminal
