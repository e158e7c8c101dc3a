// The key-script parser on any text. Every step it reads lies in the script, in order; a fault
// lies at or after the last step; the keys are keys of the key table or within the screen. The
// steps written back as a script (named keys by their table token) read back as the same steps.
// A byte-order mark put in front changes nothing, and no fault's message holds a control byte.
#include <cstdint>
#include <span>
#include <string>

#include "pc/cp437.h"
#include "pc/headless/script_parser.h"
#include "pc/key_table.h"
#include "pc/video.h"
#include "support/fuzz_input.h"

namespace {

bool same_position(const pc::ScriptPosition& a, const pc::ScriptPosition& b) {
  return a.line == b.line && a.column == b.column;
}

// The order is strict, so positions that are equal pass: a step may share its position with the
// step before it, and a fault with the last step.
bool before(const pc::ScriptPosition& a, const pc::ScriptPosition& b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// Where the script has a byte at this line and column.
bool inside(std::string_view script, const pc::ScriptPosition& position) {
  std::size_t line_start = 0;
  for (int line = 1; line < position.line; ++line) {
    line_start = script.find('\n', line_start);
    if (line_start == std::string_view::npos) {
      return false;
    }
    // Moves past the line feed just found; without this the next search would find the same one
    // again.
    ++line_start;
  }
  // On the last line find gives npos, the largest value there is, so min picks the script's size
  // as the line's end.
  const std::size_t line_end = std::min(script.find('\n', line_start), script.size());
  return position.column >= 1 &&
         line_start + static_cast<std::size_t>(position.column) - 1 < line_end;
}

std::string quoted(std::string_view cp437_text) {
  std::string text = "\"";
  // Escaping after the conversion is sound because no byte of a multi-byte UTF-8 character equals
  // a quote or a backslash.
  for (const char c : pc::cp437_to_utf8(cp437_text)) {
    if (c == '"' || c == '\\') {
      text += '\\';
    }
    text += c;
  }
  return text + "\"";
}

void check_key(const pc::Key& key) {
  switch (key.name) {
    case pc::KeyName::character:
      if (key.code == 0) {
        fuzzing::broken_rule("a script types code 0");
      }
      return;
    case pc::KeyName::ctrl:
      if (key.code < 'A' || key.code > 'Z') {
        fuzzing::broken_rule("a script holds Ctrl with no letter");
      }
      return;
    case pc::KeyName::mouse_release:
      if (key.buttons == 0 || key.row != 0) {
        fuzzing::broken_rule("a script lets go of no button, or somewhere of its own");
      }
      return;
    case pc::KeyName::mouse_click:
    case pc::KeyName::mouse_move:
      // Cells count from 1 and may equal the maximum; pixels count from 0, so a pixel equal to the
      // screen size is already outside. A negative x_px passes, and written() then leaves the
      // pixels out.
      if (key.row < 1 || key.row > pc::text_rows_max || key.column < 1 ||
          key.column > pc::text_columns_max || key.x_px >= pc::screen_width_max_px ||
          key.y_px >= pc::screen_height_max_px) {
        fuzzing::broken_rule("a script points outside the screen");
      }
      return;
    default:
      // written() can spell these keys only by their table token; without a row they would fall
      // through to its mouse lines.
      if (pc::spelling_of(key) == nullptr) {
        fuzzing::broken_rule("a script names a key the key table lacks");
      }
  }
}

std::string written(const pc::ScriptStep& step) {
  switch (step.kind) {
    case pc::StepKind::wait_text:
      // Adding 1000 keeps the leading zeros and substr drops the 1 again: 2050 ms gives 2, then
      // 1050 cut to "050", so "2.050".
      return "WAIT " + quoted(step.text) + " " + std::to_string(step.duration_ms / 1000) + "." +
             std::to_string(1000 + step.duration_ms % 1000).substr(1);
    case pc::StepKind::pause:
      return "PAUSE " + std::to_string(step.duration_ms);
    case pc::StepKind::key:
      break;
  }
  const pc::Key& key = step.key;
  // The table is asked first, so a character or Ctrl key that has a row there is written by its
  // token.
  if (const pc::KeySpelling* row = pc::spelling_of(key)) {
    return std::string(row->script_token);
  }
  if (key.name == pc::KeyName::character) {
    return quoted(std::string(1, static_cast<char>(key.code)));
  }
  if (key.name == pc::KeyName::ctrl) {
    return "C-" + std::string(1, static_cast<char>(key.code));
  }
  if (key.name == pc::KeyName::mouse_release) {
    return "RELEASE";
  }
  std::string cell = std::to_string(key.row) + " " + std::to_string(key.column);
  if (key.x_px >= 0) {
    cell += " " + std::to_string(key.x_px) + " " + std::to_string(key.y_px);
  }
  if (key.name == pc::KeyName::mouse_click) {
    return std::string(key.buttons == pc::right_button ? "PRESS RIGHT " : "PRESS ") + cell;
  }
  // After check_key only a pointer move gets this far; a held button makes it a drag.
  return (key.buttons != 0 ? "DRAG " : "MOVE ") + cell;
}

// Positions are left out, because the rewritten script puts each step on a line of its own.
bool same_steps(const pc::ScriptStep& a, const pc::ScriptStep& b) {
  return a.kind == b.kind && a.key == b.key && a.text == b.text && a.duration_ms == b.duration_ms;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view script = fuzzing::as_text(std::span(data, size));
  const pc::ParsedScript parsed = pc::parse_script(script);
  // Column 0 comes before any column inside() accepts, so a first step, or a fault with no step
  // before it, may stand at the very start.
  pc::ScriptPosition last{1, 0};
  std::string again;
  for (const pc::ScriptStep& step : parsed.steps) {
    if (!inside(script, step.position) || before(step.position, last)) {
      fuzzing::broken_rule("a step stands outside the script or before the one it follows");
    }
    last = step.position;
    if (step.kind == pc::StepKind::key) {
      // Runs before written(), which relies on the key being one it can spell.
      check_key(step.key);
    }
    again += written(step) + "\n";
  }
  if (parsed.error && (!inside(script, parsed.error->position) ||
                       before(parsed.error->position, last) || parsed.error->message.empty())) {
    fuzzing::broken_rule("a fault stands outside the script or before a step it stopped");
  }
  if (parsed.error) {
    for (const char c : pc::describe_error(*parsed.error)) {
      // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20 without
      // this cast.
      const auto byte = static_cast<unsigned char>(c);
      if (byte < 0x20 || byte == 0x7F) {
        fuzzing::broken_rule("a fault's message holds a control byte");
      }
    }
  }
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  const pc::ParsedScript marked =
      pc::parse_script(std::string(byte_order_mark) + std::string(script));
  if (script.starts_with(byte_order_mark)) {
    // a second mark is the script's own text
  } else if (marked.steps.size() != parsed.steps.size() ||
             marked.error.has_value() != parsed.error.has_value() ||
             (parsed.error && (marked.error->message != parsed.error->message ||
                               !same_position(marked.error->position, parsed.error->position)))) {
    fuzzing::broken_rule("a byte-order mark in front changes what the script says");
  }
  // The mark is tested again because the branch above skips only the comparison of counts and
  // faults.
  for (std::size_t at = 0;
       !script.starts_with(byte_order_mark) && at < parsed.steps.size() && at < marked.steps.size();
       ++at) {
    if (!same_steps(parsed.steps[at], marked.steps[at])) {
      fuzzing::broken_rule("a byte-order mark in front changes a step");
    }
  }
  // After a fault, the text holds just the steps that were read, so it must parse without a fault
  // in either case.
  const pc::ParsedScript reread = pc::parse_script(again);
  if (reread.error || reread.steps.size() != parsed.steps.size()) {
    fuzzing::broken_rule("the steps written back as a script do not read back");
  }
  // The counts are equal by now, so one index serves both lists.
  for (std::size_t at = 0; at < parsed.steps.size(); ++at) {
    if (!same_steps(parsed.steps[at], reread.steps[at])) {
      fuzzing::broken_rule("a step written back reads back as another");
    }
  }
  return 0;
}
