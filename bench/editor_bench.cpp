// One set-up of the grid editor through the built-in display manager: the form, the line
// clearing or the whole preview, the sixteen row texts and the exit-key map, then Esc and the
// question whether to drop the changes, answered yes. Goal: at most 200 microseconds (median).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "client/channel.h"
#include "mouse/utility.h"
#include "support/built_in_display.h"
#include "support/headless_pc.h"

namespace {

// Passes every command to the display manager except the form runs: the editor's, answered at
// once with ESC, and the question's that follows ("Drop the changes?"), answered with RET, so
// that one editor call is exactly one set-up and its leaving.
class SetUpOnly : public client::Channel {
 public:
  explicit SetUpOnly(client::Channel& inner) : inner_(inner) {}
  void display_send(std::span<std::uint8_t> request) override {
    std::string_view command(reinterpret_cast<const char*>(request.data()), request.size());
    if (command.starts_with("SCRE,VERIF,RC\x01")) {
      constexpr std::string_view escape = "1 ESC \r";
      std::copy(escape.begin(), escape.end(), request.begin());
      return;
    }
    if (command.starts_with("SCRE\x01")) {
      constexpr std::string_view yes = "1 RET \r";
      std::copy(yes.begin(), yes.end(), request.begin());
      return;
    }
    inner_.display_send(request);
  }
  void display_probe(std::span<std::uint8_t> request) override { inner_.display_probe(request); }

 private:
  client::Channel& inner_;
};

struct EditorMode {
  std::int16_t screen_mode;
  const char* form_suffix;
  std::int16_t origin_x;
  std::int16_t origin_y;
};

void run_set_up(benchmark::State& bench, const EditorMode& mode) {
  testing_support::HeadlessPc pc;
  testing_support::BuiltInDisplay display(pc);
  SetUpOnly channel(display.channel);
  qvmouse::Utility utility(pc.machine, channel);
  utility.dm.display_command("LIBR,C:\\QVMOUSE.LBR,RC");
  utility.state.directory = "C:\\";
  utility.state.drive = "C:";
  utility.state.extension = ".M";
  utility.state.cursor_name = "ARROW";
  utility.state.screen_mode = mode.screen_mode;
  utility.state.form_suffix = mode.form_suffix;
  utility.state.origin_x = mode.origin_x;
  utility.state.origin_y = mode.origin_y;
  if (pc.machine.video.set_mode(mode.screen_mode) != 0) {
    bench.SkipWithError("the adapter lacks the screen mode");
    return;
  }
  // A shape with cells set in every row, so that every row text and pixel varies.
  for (int row = 1; row <= 16; ++row) {
    utility.grid.cell(row, row) = 1;
    utility.grid.cell(row, 17 - row) = 1;
  }
  // A refusal anywhere in a set-up (no library, no form, no field) would make the figure
  // meaningless.
  utility.cursor_editor();
  if (utility.dm.reply.error_code != 0) {
    bench.SkipWithError("the display manager refused a command of the set-up");
    return;
  }
  for ([[maybe_unused]] auto _ : bench) {
    utility.cursor_editor();
    benchmark::ClobberMemory();
  }
  bench.counters["goal_us"] = 200;
}

void editor_set_up_text(benchmark::State& bench) {
  run_set_up(bench, {0, ",1,20", 0, 0});
}
void editor_set_up_mode_1(benchmark::State& bench) {
  run_set_up(bench, {1, "", 534, 127});
}
void editor_set_up_mode_9(benchmark::State& bench) {
  run_set_up(bench, {9, ",1,20", 415, 230});
}

BENCHMARK(editor_set_up_text)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(editor_set_up_mode_1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(editor_set_up_mode_9)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
