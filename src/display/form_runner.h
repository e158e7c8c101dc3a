#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "display/drawing.h"
#include "display/form.h"
#include "pc/key.h"
#include "pc/machine.h"

namespace display {

inline constexpr int refusal_beep_hz = 440;
inline constexpr int refusal_beep_ms = 40;
inline constexpr int error_beep_hz = 880;
inline constexpr int error_beep_ms = 150;

// Runs a form until an exit key ends it: the keys of its exit map end the run or move the
// cursor, the other keys edit the field under the cursor. The form keeps where the user was, so
// the next run carries on there.
class FormRunner {
 public:
  FormRunner(pc::Machine& machine, Form& form, const Colours& colours, MessageLine& message,
             bool verify)
      : machine_(machine), form_(form), colours_(colours), message_(message), verify_(verify) {}

  // The name of the key that ended the run, or "XXX" (a field asks for attention), "FST" and
  // "LST" (the user moved past the first or the last row of a list).
  std::string run();

 private:
  using Outcome = std::optional<std::string>;

  Outcome start();
  Outcome on_key(const pc::Key& pressed);
  pc::Key same_key(const pc::Key& key) const;
  std::optional<ExitLetter> exit_letter(std::string_view name) const;
  Outcome on_letter(ExitLetter letter, std::string_view key_name);
  // A click: the input position it chooses, then what choosing it does.
  struct ClickTarget {
    Position at;
    int form_column = 0;  // the clicked column inside the form
    int over_cell = 0;    // the cell of the row a spot field points into, when one was clicked
  };
  Outcome on_click(int row, int column);
  // runner_strokes.cpp: painting a grid with the mouse.
  Outcome on_press(const pc::Key& key);
  Outcome on_drag(const pc::Key& key);
  Outcome paint_waiting();
  std::optional<Position> grid_cell_at(int row, int column) const;
  std::optional<ClickTarget> click_target(int row, int column) const;
  Outcome act_on_click(ClickTarget target);
  Outcome edit(const pc::Key& key);
  Outcome edit_text(const pc::Key& key);
  Outcome type_character(std::uint8_t code);
  Outcome edit_grid(const pc::Key& key);
  Outcome edit_list(const pc::Key& key);
  Outcome edit_spot(const pc::Key& key);
  Outcome set_spot(int column);

  Outcome move(ExitLetter direction);
  Outcome move_in_order(int step);
  Outcome move_vertically(int step);
  Outcome list_step(int step);
  Outcome go_to(Position target);
  Outcome arrive();
  Outcome changed_here();
  bool checks_pass();

  const FieldLayout* current_field() const;
  Outcome beep();
  void error(std::string_view text);

  pc::Machine& machine_;
  Form& form_;
  const Colours& colours_;
  MessageLine& message_;
  bool verify_ = false;
};

}  // namespace display
