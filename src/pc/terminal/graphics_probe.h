#pragma once

#include <string>

#include "pc/terminal/graphics_answers.h"

namespace pc::terminal {

// The longest start-up waits for the terminal's answers; a terminal that answers at all ends
// the wait at once.
inline constexpr int answer_wait_ms = 100;

struct StartUpInput {
  TerminalAnswers answers;
  OtherBytes other;  // keys typed meanwhile; the rest due of an answer cut short
};

// Reads the answers to graphics_questions() from input_descriptor until the last one is in or
// wait_ms have passed.
StartUpInput read_answers(int input_descriptor, int wait_ms);
// The same into a reader that may hold some of the answers already; returns at once when it
// holds them all.
void read_answers_into(AnswerReader& reader, int input_descriptor, int wait_ms);

// The cell size the terminal gives with its window size (TIOCGWINSZ's pixel fields); 0 x 0
// when it gives none.
CellSize window_cell_size(int descriptor);

}  // namespace pc::terminal
