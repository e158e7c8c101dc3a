// A graphics screen on the terminal, drawn as sixel images, as kitty images and as block
// characters: bytes written and time per frame (composing the picture or the cells, finding
// what changed, encoding it) for a pointer move, a toggled cell of the grid and a change of the
// whole screen, on the editor's own screen in display mode 5 (screen mode 7, 320 x 200 shown
// as 640 x 400) and display mode 7 (screen mode 9, 640 x 350), on cells of 8 x 16 pixels
// (scale 1). Goals: a pointer move or a toggle at most 4 KB and 1 ms as images; a pointer move
// as blocks at most 64 bytes and 0.2 ms; the whole 640 x 350 screen at most 60 KB as sixel.
// On the largest cells a terminal is believed (64 x 128 pixels), where the image is held to
// 4096 pixels (3840 x 2304, scale 6), the whole screen in at most 250 ms and 1 MB.
#include <benchmark/benchmark.h>

#include <string>

#include "mouse/utility.h"
#include "pc/headless/headless_front_end.h"
#include "pc/mouse.h"
#include "pc/terminal/screen_renderer.h"
#include "pc/video.h"
#include "support/built_in_display.h"
#include "support/headless_pc.h"
#include "terminal/render_capture.h"

namespace {

using pc::terminal::CellSize;
using pc::terminal::ImageProtocol;
using pc::terminal::RenderCapture;
using pc::terminal::TerminalGraphics;

// The editor as qvmouse shows it after Tab Tab, the display mode and F10, the arrow over it.
struct EditorScreen {
  pc::Video video;
  pc::Mouse mouse;
  bool shown = false;
};

EditorScreen editor_screen(const std::string& display_mode) {
  testing_support::HeadlessPc pc;
  testing_support::BuiltInDisplay display(pc);
  pc.front_end.script("TAB TAB \"" + display_mode + "\" F10");
  qvmouse::Utility utility(pc.machine, display.channel);
  EditorScreen screen;
  try {
    utility.run("");
  } catch (const pc::ScriptExhausted&) {
    screen.shown = pc.machine.video.mode().graphics;  // the editor waits for its first key
  }
  screen.video = pc.machine.video;
  screen.mouse = pc.machine.mouse;
  screen.mouse.show(true);
  return screen;
}

struct Case {
  const char* display_mode;
  ImageProtocol protocol;
  CellSize cell{8, 16};
};

void count_bytes(benchmark::State& state, std::size_t bytes, std::size_t frames, double goal_bytes,
                 double goal_us) {
  state.counters["bytes_per_frame"] =
      static_cast<double>(bytes) / static_cast<double>(frames == 0 ? 1 : frames);
  state.counters["goal_bytes_per_frame"] = goal_bytes;
  state.counters["goal_us"] = goal_us;
}

// Renders once, then each round makes the change (the round's number given) and renders
// again, counting the bytes.
template <typename Change>
void measure(benchmark::State& state, const Case& c, Change change, double goal_bytes,
             double goal_us) {
  EditorScreen screen = editor_screen(c.display_mode);
  if (!screen.shown) {
    state.SkipWithError("the editor did not come up");
    return;
  }
  RenderCapture capture("xterm-256color", 25, 80);
  if (c.protocol != ImageProtocol::none) {
    capture.renderer().use_graphics(TerminalGraphics{c.protocol, c.cell});
  }
  capture.renderer().render(screen.video, screen.mouse);
  if (c.protocol != ImageProtocol::none && !capture.renderer().showing_image()) {
    state.SkipWithError("the image does not fit");
    return;
  }
  capture.discard_output();
  std::size_t bytes = 0;
  std::size_t frames = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    change(screen, frames);
    capture.renderer().render(screen.video, screen.mouse);
    state.PauseTiming();
    bytes += capture.discard_output();
    state.ResumeTiming();
    ++frames;
  }
  count_bytes(state, bytes, frames, goal_bytes, goal_us);
}

// The arrow moves one cell and back over the grid's empty part, as the host pointer does.
void pointer_move(benchmark::State& state, Case c) {
  const double goal_bytes = c.protocol == ImageProtocol::none ? 64 : 4096;
  const double goal_us = c.protocol == ImageProtocol::none ? 200 : 1000;
  measure(
      state, c,
      [](EditorScreen& screen, std::size_t round) {
        screen.mouse.move_to_cell(screen.video.mode(), 12, round % 2 == 0 ? 9 : 8);
      },
      goal_bytes, goal_us);
}

// A cell of the grid set and cleared, with its preview pixel, as Space does.
void toggled_cell(benchmark::State& state, Case c) {
  measure(
      state, c,
      [](EditorScreen& screen, std::size_t round) {
        pc::Video& video = screen.video;
        const bool set = round % 2 == 0;
        const pc::Cell grid = video.cell(10, 9);
        video.put_cell(10, 9,
                       pc::Cell{static_cast<std::uint8_t>(set ? 0xdb : 0xfa), grid.attribute});
        video.set_pixel(video.mode().width_px - 60, 150, set ? 15 : 0);
      },
      4096, 1000);
}

// Every cell and pixel changes: the screen drawn in other colours, and back.
void whole_screen(benchmark::State& state, Case c) {
  EditorScreen screen = editor_screen(c.display_mode);
  pc::Video other = screen.video;
  for (int row = 1; row <= other.rows(); ++row) {
    for (int column = 1; column <= other.columns(); ++column) {
      pc::Cell cell = other.cell(row, column);
      cell.attribute = static_cast<std::uint8_t>(cell.attribute ^ 0x33U);
      other.put_cell(row, column, cell);
    }
  }
  const bool largest = c.cell == pc::terminal::largest_cell;
  double goal_bytes =
      c.protocol == ImageProtocol::sixel && std::string(c.display_mode) == "7" ? 60 * 1024 : 0;
  goal_bytes = largest ? 1024 * 1024 : goal_bytes;
  measure(
      state, c, [&other](EditorScreen& changing, std::size_t) { std::swap(changing.video, other); },
      goal_bytes, largest ? 250'000 : 0);
}

constexpr Case sixel_7{"5", ImageProtocol::sixel};
constexpr Case kitty_7{"5", ImageProtocol::kitty};
constexpr Case blocks_7{"5", ImageProtocol::none};
constexpr Case sixel_9{"7", ImageProtocol::sixel};
constexpr Case kitty_9{"7", ImageProtocol::kitty};
constexpr Case blocks_9{"7", ImageProtocol::none};
constexpr Case sixel_7_largest{"5", ImageProtocol::sixel, pc::terminal::largest_cell};
constexpr Case kitty_7_largest{"5", ImageProtocol::kitty, pc::terminal::largest_cell};

BENCHMARK_CAPTURE(pointer_move, sixel_mode7, sixel_7);
BENCHMARK_CAPTURE(pointer_move, kitty_mode7, kitty_7);
BENCHMARK_CAPTURE(pointer_move, blocks_mode7, blocks_7);
BENCHMARK_CAPTURE(pointer_move, sixel_mode9, sixel_9);
BENCHMARK_CAPTURE(pointer_move, kitty_mode9, kitty_9);
BENCHMARK_CAPTURE(pointer_move, blocks_mode9, blocks_9);
BENCHMARK_CAPTURE(toggled_cell, sixel_mode7, sixel_7);
BENCHMARK_CAPTURE(toggled_cell, kitty_mode7, kitty_7);
BENCHMARK_CAPTURE(toggled_cell, blocks_mode7, blocks_7);
BENCHMARK_CAPTURE(toggled_cell, sixel_mode9, sixel_9);
BENCHMARK_CAPTURE(toggled_cell, kitty_mode9, kitty_9);
BENCHMARK_CAPTURE(toggled_cell, blocks_mode9, blocks_9);
BENCHMARK_CAPTURE(whole_screen, sixel_mode7, sixel_7);
BENCHMARK_CAPTURE(whole_screen, kitty_mode7, kitty_7);
BENCHMARK_CAPTURE(whole_screen, blocks_mode7, blocks_7);
BENCHMARK_CAPTURE(whole_screen, sixel_mode9, sixel_9);
BENCHMARK_CAPTURE(whole_screen, kitty_mode9, kitty_9);
BENCHMARK_CAPTURE(whole_screen, blocks_mode9, blocks_9);
BENCHMARK_CAPTURE(whole_screen, sixel_mode7_largest_cells, sixel_7_largest)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(whole_screen, kitty_mode7_largest_cells, kitty_7_largest)
    ->Unit(benchmark::kMillisecond);

}  // namespace
