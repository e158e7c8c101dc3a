// The built-in display manager through the client, as the programs reach it. Targets (median):
// one "DISP" at most 2 microseconds; one editor set-up (USE, four EFF, 256 preview pixels,
// 16 rows, EXIT) at most 200 microseconds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "client/display_client.h"
#include "support/built_in_display.h"
#include "support/headless_pc.h"

namespace {

struct Session {
  Session() {
    client.display_command("LIBR,C:QVMOUSE.LBR,RC");
    client.display_command("USE,QVOURIS0.AID");
  }
  // The order of these three members matters: display is built from pc, and client from both, so
  // each must be declared after what it uses. The constructor's commands run once all three exist.
  testing_support::HeadlessPc pc;
  testing_support::BuiltInDisplay display{pc};
  client::DisplayClient client{display.channel, pc.machine};
};

void display_one_field(benchmark::State& state) {
  // Built before the loop, so opening the library and the form is not timed.
  Session session;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    session.client.display_command("DISP,REP=C:\\CURSORS\\ARROWS");
  }
  state.counters["goal_us"] = 2;
}
// With no unit given, times print in nanoseconds: the goal of 2 microseconds reads as 2000.
BENCHMARK(display_one_field)->Repetitions(5);

void editor_set_up(benchmark::State& state) {
  Session session;
  std::vector<std::string> rows;
  for (int row = 1; row <= 16; ++row) {
    // Row numbers are padded to two characters: 3 gives "DISP,LIGNE, 3=", 16 gives
    // "DISP,LIGNE,16=".
    rows.push_back("DISP,LIGNE," + std::string(row < 10 ? " " : "") + std::to_string(row) + "=" +
                   "\xC3*  *  **    *  *");
  }
  if (session.pc.machine.video.set_mode(0) != 0) {
    state.SkipWithError("no text mode");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    session.client.display_command("USE,QVOURIS1.AID,1,20");
    for (const char* eff : {"DISP,EFF, 1=", "DISP,EFF, 2=", "DISP,EFF, 3=", "DISP,EFF, 4="}) {
      session.client.display_command(eff);
    }
    for (int row = 1; row <= 16; ++row) {
      for (int column = 1; column <= 16; ++column) {
        // A checkerboard of colours 0 and 7 over x 416 to 431, y 128 to 143: row 1, column 1 gives
        // 2 % 2 * 7 = 0, column 2 gives 7.
        session.pc.machine.video.set_pixel(415 + column, 127 + row, (row + column) % 2 * 7);
      }
    }
    for (const std::string& row : rows) {
      session.client.display_command(row);
    }
    session.client.display_command("EXIT,TAB=A,UPA=U,DNA=D,RIA=N,LEA=P,ESC=A,RET=A");
  }
  state.counters["goal_us"] = 200;
}
BENCHMARK(editor_set_up)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace
