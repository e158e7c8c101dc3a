#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mouse/cursor_masks.h"
#include "mouse/utility.h"
#include "pc/headless/headless_front_end.h"
#include "pc/machine.h"
#include "support/built_in_display.h"
#include "support/headless_pc.h"
#include "support/scripted_channel.h"

namespace mouse_testing {

// How a run inside the emulated PC ended: through the program's exit, by simply returning, or
// because the keys or form answers that the test scripted ran out.
struct RunOutcome {
  bool exhausted = false;
  int status = 0;
  std::string message;  // why the script ran out
};

// Runs `body` as the program would run: inside pc::run_program, on the test's machine.
template <typename Body>
RunOutcome run_inside(Body&& body) {
  RunOutcome outcome;
  try {
    outcome.status = pc::run_program(std::forward<Body>(body));
  } catch (const pc::ScriptExhausted& stop) {
    outcome.exhausted = true;
    outcome.message = stop.message;
  }
  return outcome;
}

// The utility's state as a successful start-up in the root of C: leaves it, for tests that
// start at the main form or run one operation alone.
inline void set_started_state(qvmouse::UtilityState& state, std::string_view directory = "C:\\") {
  state.check_ok = qvmouse::flag_true;
  state.start_directory = directory;
  state.directory = directory;
  state.drive = std::string(directory.substr(0, 2));
  state.library_dir = state.drive;
  state.display_mode = 3;
}

// The utility on a headless PC (temporary folder as C:, current) with the scripted display
// manager, which records every command and answers as the test queues.
struct ScriptedUtility {
  explicit ScriptedUtility(pc::Adapter adapter = pc::Adapter::vga) : pc(adapter) {}

  testing_support::HeadlessPc pc;
  testing_support::ScriptedChannel dm;
  qvmouse::Utility utility{pc.machine, dm};

  // The whole program with this command tail.
  RunOutcome run(std::string_view command_tail = {}) {
    return run_inside([&] { utility.run(command_tail); });
  }
  // One operation of the utility, e.g. run_step([&] { utility.directory_check(); }).
  template <typename Body>
  RunOutcome run_step(Body&& body) {
    return run_inside(std::forward<Body>(body));
  }
  const std::vector<std::string>& commands() const { return dm.commands(); }
  void script_keys(std::string_view keys) { pc.front_end.script(keys); }
  // Lets start-up pass: the library loads (the default answer) and the version is new enough.
  // Queued answers still come first.
  void answer_start_up() { dm.always("VERSION", testing_support::ScriptedChannel::done("5.00E")); }
};

// The utility on a headless PC with the built-in display manager and its form library; the
// user's keys come from the front end's script.
struct BuiltInUtility {
  explicit BuiltInUtility(pc::Adapter adapter = pc::Adapter::vga) : pc(adapter) {}

  testing_support::HeadlessPc pc;
  testing_support::BuiltInDisplay display{pc};
  qvmouse::Utility utility{pc.machine, display.channel};

  RunOutcome run(std::string_view command_tail = {}) {
    return run_inside([&] { utility.run(command_tail); });
  }
  template <typename Body>
  RunOutcome run_step(Body&& body) {
    return run_inside(std::forward<Body>(body));
  }
  void script_keys(std::string_view keys) { pc.front_end.script(keys); }
};

// Whether the text stands anywhere on the screen.
inline bool shows(const BuiltInUtility& run, std::string_view text) {
  return run.pc.screen_text().find(text) != std::string::npos;
}

// A grid with the cells (row, column) set.
using Cells = std::vector<std::pair<int, int>>;
inline qvmouse::CursorGrid grid_of(const Cells& cells) {
  qvmouse::CursorGrid grid;
  for (const auto& [row, column] : cells) {
    grid.cell(row, column) = 1;
  }
  return grid;
}

// The 68 bytes the utility saves for the grid and hot spot.
inline std::vector<std::uint8_t> record_bytes(const qvmouse::CursorGrid& grid,
                                              std::int16_t hot_spot_column,
                                              std::int16_t hot_spot_row) {
  const qvmouse::CursorRecord record =
      qvmouse::make_cursor_record(grid, hot_spot_column, hot_spot_row);
  return {record.begin(), record.end()};
}

// The build's form library without one of its forms; empty when the library has no such form.
inline std::string library_without(std::string_view form) {
  std::ifstream in(std::string(QV_TEST_FORMS_DIR) + "/QVMOUSE.LBR", std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t begin = text.find("FORM " + std::string(form));
  const std::size_t end = text.find("END FORM", begin);
  if (begin == std::string::npos || end == std::string::npos) {
    return {};
  }
  return text.erase(begin, text.find('\n', end) + 1 - begin);
}

}  // namespace mouse_testing
