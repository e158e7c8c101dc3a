#include <array>
#include <string>
#include <string_view>

#include "client/numbers.h"
#include "mouse/file_list.h"
#include "mouse/utility.h"
#include "pc/machine.h"

namespace qvmouse {
namespace {

constexpr int beep_frequency_hz = 300;
// Half a tick of the 18.2-per-second system clock.
constexpr int beep_duration_ms = 27;

bool at_first_page(const UtilityState& state) {
  return state.list_top == 1;
}
// True when no entry lies below the window.
bool at_last_page(const UtilityState& state) {
  return state.list_top + state.list_rows > state.list_count;
}

// The user moved up beyond the first row: one row back, the new entry in row 1.
void scroll_back(Utility& utility) {
  UtilityState& state = utility.state;
  if (at_first_page(state)) {
    utility.list_beep();
    return;
  }
  --state.list_top;
  utility.dm.display_command("SDOW,LISTE");
  utility.dm.display_command("DISP,LISTE,1=" + list_entry(state, state.list_top));
}

// The user moved down beyond the last row: one row on, the new entry in the last row.
void scroll_on(Utility& utility) {
  UtilityState& state = utility.state;
  if (at_last_page(state)) {
    utility.list_beep();
    return;
  }
  ++state.list_top;
  utility.dm.display_command("SUP,LISTE");
  utility.dm.display_command("DISP,LISTE," + client::number_text(state.list_rows) + "=" +
                             list_entry(state, state.list_top + state.list_rows - 1));
}

void page_back(Utility& utility) {
  UtilityState& state = utility.state;
  if (at_first_page(state)) {
    utility.list_beep();
    return;
  }
  state.list_top = state.list_top > state.list_rows
                       ? static_cast<std::int16_t>(state.list_top - state.list_rows)
                       : std::int16_t{1};
  utility.fill_list_window();
}

// A whole window on whenever one entry lies below it; the last page may end in empty rows.
void page_on(Utility& utility) {
  UtilityState& state = utility.state;
  if (at_last_page(state)) {
    utility.list_beep();
    return;
  }
  state.list_top = static_cast<std::int16_t>(state.list_top + state.list_rows);
  utility.fill_list_window();
}

struct MoveKey {
  std::string_view exit_key;
  void (*move)(Utility&);
};

constexpr std::array<MoveKey, 4> move_keys = {{
    {"FST", scroll_back},
    {"LST", scroll_on},
    {"PGU", page_back},
    {"PGD", page_on},
}};

// The entry on the window row the cursor stands on. A row that names no entry is no choice,
// and no text is taken from outside the list.
void take_choice(Utility& utility) {
  UtilityState& state = utility.state;
  utility.dm.display_command("RECO,LISTE");
  const int entry = utility.dm.reply.int_value + state.list_top - 1;
  if (entry < 1 || entry > state.list_count) {
    state.chosen_entry = 0;
    return;
  }
  state.chosen_entry = static_cast<std::int16_t>(entry);
  const std::string text = list_entry(state, entry);
  state.cursor_name = text.substr(0, text.find(' '));
}

}  // namespace

// Runs the open list window until the user picks a name (chosen_entry above 0, cursor_name the
// name) or leaves it without one (chosen_entry 0).
void Utility::list_dialog() {
  state.list_top = 1;
  fill_list_window();
  dm.display_command("EXIT,ESC=A,RET=V,FK0=V,PGU=A,PGD=A");
  for (;;) {
    dm.display_command("SCRE,RC");
    const std::string key = dm.reply.exit_key;
    if (key == "ESC" || form_run_refused()) {
      state.chosen_entry = 0;
      return;
    }
    if (key == "RET" || key == "FK0") {
      take_choice(*this);
      return;
    }
    for (const MoveKey& move_key : move_keys) {
      if (key == move_key.exit_key) {
        move_key.move(*this);
      }
    }
  }
}

// Every row of the window: its entry with the trailing blanks, or empty past the last one.
void Utility::fill_list_window() {
  for (int row = 1; row <= state.list_rows; ++row) {
    dm.display_command("DISP,LISTE," + client::number_text(row) + "=" +
                       list_entry(state, state.list_top + row - 1));
  }
}

void Utility::list_beep() {
  pc.speaker.tone(beep_frequency_hz, beep_duration_ms);
}

}  // namespace qvmouse
