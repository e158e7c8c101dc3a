#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key.h"

namespace pc {

enum class StepKind : std::uint8_t {
  key,        // hand the key (a click or a pointer move included) to the next key wait
  wait_text,  // the text must be on the screen when the program next waits for a key
  pause,      // wait duration_ms before the next step
};

// Where a token of a script begins: 1-based line and column.
struct ScriptPosition {
  int line = 1;
  int column = 1;
};

struct ScriptStep {
  StepKind kind = StepKind::key;
  Key key;                  // kind key
  std::string text;         // kind wait_text, in code page 437
  int duration_ms = 0;      // kind pause; kind wait_text: its bound
  ScriptPosition position;  // the token the step comes from, for messages
};

struct ScriptError {
  ScriptPosition position;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptStep> steps;
  std::optional<ScriptError> error;  // the first fault; the steps are those before it
};

inline constexpr int wait_bound_default_ms = 5000;

// A key script, as users, tests and benchmarks write it: tokens separated by blanks or line
// ends; the key names of pc/key_table.h in any case (ESC, RET, S-TAB, F10, SPACE, ...),
// "quoted text" typed as it stands (\" and \\ inside), WAIT "text" [SECONDS], PAUSE MS,
// the mouse: CLICK [RIGHT] ROW COL, PRESS [RIGHT] ROW COL, DRAG ROW COL (with the pressed button
// held), RELEASE, MOVE ROW COL (each place may add X Y: that pixel of the cell), and # to
// the end of the line as a comment. The quoted texts are UTF-8 and become code page 437. A
// fault gives the steps before it and the line and column of the token at fault.
ParsedScript parse_script(std::string_view script);

// "line 2, column 7: ..." for messages, with the control bytes the script's own words bring in
// shown escaped (text::escape_control), so none reaches the user's terminal.
std::string describe_error(const ScriptError& error);

}  // namespace pc
