// A graphics screen on the terminal, drawn as sixel images, as kitty images and as block
// characters: bytes written and time per frame (composing the picture or the cells, finding
// what changed, encoding it) for a pointer move, a toggled cell of the grid and a change of the
// whole screen, on the editor's own screen in display mode 5 (screen mode 7, 320 x 200 shown
// as 640 x 400) and display mode 7 (screen mode 9, 640 x 350), on cells of 8 x 16 pixels
// (scale 1). Goals: a pointer move or a toggle at most 4 KB and 1 ms as images, the median
// move of a walk of 50 (1 to 20 pixels each, in eight directions) at most 3 times the pixels
// it changes at 4 bits a pixel; a pointer move as blocks at most 64
// bytes and 0.2 ms; the whole 640 x 350 screen at most 60 KB as sixel.
// On the largest cells a terminal is believed (64 x 128 pixels), where the image is held to
// 4096 pixels (3840 x 2304, scale 6), the whole screen in at most 250 ms and 1 MB.
// The whole screen's change is measured again as a user meets it: the first change after the
// first screen, each in a process of its own, kitty and sixel in turn; goal: kitty in at most
// 1.5 times sixel's time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "mouse/utility.h"
#include "pc/headless/headless_front_end.h"
#include "pc/mouse.h"
#include "pc/picture/screen_picture.h"
#include "pc/terminal/image_layout.h"
#include "pc/terminal/screen_renderer.h"
#include "pc/video.h"
#include "process_runs.h"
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
// again, counting the bytes; count hears each round's.
template <typename Change, typename Count = void (*)(std::size_t, std::size_t)>
void measure(
    benchmark::State& state, const Case& c, Change change, double goal_bytes, double goal_us,
    Count count = [](std::size_t, std::size_t) {}) {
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
    const std::size_t frame_bytes = capture.discard_output();
    bytes += frame_bytes;
    count(frames, frame_bytes);
    state.ResumeTiming();
    ++frames;
  }
  count_bytes(state, bytes, frames, goal_bytes, goal_us);
}

// A walk of the arrow over the editor's screen, as a hand moves it: 25 moves of 1 to 20
// pixels in the eight directions, then the same way back, 50 moves in all; screen pixels.
std::vector<std::pair<int, int>> pointer_walk(const pc::ModeInfo& mode) {
  constexpr std::array<std::pair<int, int>, 8> directions{
      {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
  std::vector<std::pair<int, int>> walk{{mode.width_px / 4, mode.height_px / 3}};
  constexpr int moves_out = 25;
  constexpr int longest = 20;
  for (int move = 0; move < moves_out; ++move) {
    const int length = 1 + (move * 7) % longest;
    const auto [across, down] = directions.at(static_cast<std::size_t>((move * 3) % 8));
    walk.emplace_back(walk.back().first + across * length, walk.back().second + down * length);
  }
  for (int back = moves_out - 1; back > 0; --back) {
    walk.push_back(walk.at(static_cast<std::size_t>(back)));
  }
  return walk;  // back at its start with the round after the last
}

// The pixels a move changes on the terminal, at 4 bits a pixel (the 16 colours): what the move
// would cost were nothing but those pixels sent.
double changed_pixel_bytes(EditorScreen& screen, const Case& c, std::pair<int, int> from,
                           std::pair<int, int> to) {
  screen.mouse.move_to_pixel(screen.video.mode(), from.first, from.second);
  const pc::picture::Picture before = pc::picture::compose_screen(screen.video, screen.mouse);
  screen.mouse.move_to_pixel(screen.video.mode(), to.first, to.second);
  const pc::picture::Picture after = pc::picture::compose_screen(screen.video, screen.mouse);
  const pc::terminal::ImageLayout layout = pc::terminal::lay_out_image(
      25, 80, c.cell, screen.video.rows(), screen.video.columns(), after);
  double changed = 0;
  for (std::size_t at = 0; at < after.pixels.size(); ++at) {
    changed += before.pixels[at] != after.pixels[at] ? 1 : 0;
  }
  return changed * layout.repeat.across * layout.repeat.down / 2;
}

// The median move of the walk: its bytes beside the changed pixels' own, goal at most 3 times
// theirs as images (bytes_per_frame and times_changed are medians of the moves; the mean
// counts the rare move that sends kitty's tiles again in full).
void pointer_move(benchmark::State& state, Case c) {
  const bool images = c.protocol != ImageProtocol::none;
  EditorScreen screen = editor_screen(c.display_mode);
  const std::vector<std::pair<int, int>> walk = pointer_walk(screen.video.mode());
  std::vector<double> changed_bytes;
  for (std::size_t at = 0; at < walk.size(); ++at) {
    changed_bytes.push_back(changed_pixel_bytes(screen, c, walk[at], walk[(at + 1) % walk.size()]));
  }
  screen.mouse.move_to_pixel(screen.video.mode(), walk[0].first, walk[0].second);
  std::vector<double> bytes;
  std::vector<double> times_changed;
  const auto move = [&walk](EditorScreen& moving, std::size_t round) {
    const std::pair<int, int> to = walk[(round + 1) % walk.size()];
    moving.mouse.move_to_pixel(moving.video.mode(), to.first, to.second);
  };
  const auto count = [&](std::size_t round, std::size_t frame_bytes) {
    bytes.push_back(static_cast<double>(frame_bytes));
    times_changed.push_back(static_cast<double>(frame_bytes) / changed_bytes[round % walk.size()]);
  };
  constexpr double times_changed_max = 3;
  const double changed_median = bench_support::median(changed_bytes);
  const double goal_bytes = images ? std::min(4096.0, times_changed_max * changed_median) : 64;
  measure(state, c, move, goal_bytes, images ? 1000 : 200, count);
  state.counters["bytes_per_frame"] = bench_support::median(bytes);
  state.counters["mean_bytes_per_frame"] =
      std::accumulate(bytes.begin(), bytes.end(), 0.0) / static_cast<double>(bytes.size());
  if (images) {
    state.counters["changed_pixel_bytes"] = changed_median;
    state.counters["times_changed"] = bench_support::median(times_changed);
  }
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

// The screen drawn in other colours: every cell and pixel changes.
pc::Video recoloured(const pc::Video& video) {
  pc::Video other = video;
  for (int row = 1; row <= other.rows(); ++row) {
    for (int column = 1; column <= other.columns(); ++column) {
      pc::Cell cell = other.cell(row, column);
      cell.attribute = static_cast<std::uint8_t>(cell.attribute ^ 0x33U);
      other.put_cell(row, column, cell);
    }
  }
  return other;
}

// Every cell and pixel changes: the screen drawn in other colours, and back.
void whole_screen(benchmark::State& state, Case c) {
  EditorScreen screen = editor_screen(c.display_mode);
  pc::Video other = recoloured(screen.video);
  const bool largest = c.cell == pc::terminal::largest_cell;
  double goal_bytes =
      c.protocol == ImageProtocol::sixel && std::string(c.display_mode) == "7" ? 60 * 1024 : 0;
  goal_bytes = largest ? 1024 * 1024 : goal_bytes;
  measure(
      state, c, [&other](EditorScreen& changing, std::size_t) { std::swap(changing.video, other); },
      goal_bytes, largest ? 250'000 : 0);
}

struct FreshChange {
  double ms = 0;
  double page_faults = 0;
};

// In a process of its own: the editor's first screen, then the time and the page faults of
// the first change of the whole screen.
FreshChange fresh_change_in_child(const Case& c) {
  EditorScreen screen = editor_screen(c.display_mode);
  pc::Video other = recoloured(screen.video);
  RenderCapture capture("xterm-256color", 25, 80);
  capture.renderer().use_graphics(TerminalGraphics{c.protocol, c.cell});
  capture.renderer().render(screen.video, screen.mouse);
  capture.discard_output();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  const bench_support::Clock::time_point start = bench_support::Clock::now();
  std::swap(screen.video, other);
  capture.renderer().render(screen.video, screen.mouse);
  FreshChange change{bench_support::ms_since(start), 0};
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  change.page_faults = static_cast<double>(after.ru_minflt - before.ru_minflt);
  return change;
}

bench_support::Sample fresh_change(const Case& c, std::vector<double>& page_faults) {
  bench_support::Sample sample;
  std::array<int, 2> ends{-1, -1};
  if (pipe(ends.data()) != 0) {
    return sample;
  }
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const FreshChange change = fresh_change_in_child(c);
    const bool written = write(ends[1], &change, sizeof change) == sizeof change;
    _exit(written ? 0 : 1);
  }
  close(ends[1]);
  FreshChange change;
  sample.ok = child > 0 && read(ends[0], &change, sizeof change) == sizeof change;
  close(ends[0]);
  if (child > 0) {
    waitpid(child, nullptr, 0);
  }
  sample.ms = change.ms;
  page_faults.push_back(change.page_faults);
  return sample;
}

// Kitty's first whole-screen change beside sixel's, in turn.
void fresh_whole_screen_kitty_beside_sixel(benchmark::State& state) {
  constexpr Case kitty{"5", ImageProtocol::kitty};
  constexpr Case sixel{"5", ImageProtocol::sixel};
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    std::vector<bench_support::Sample> kitty_samples;
    std::vector<bench_support::Sample> sixel_samples;
    std::vector<double> kitty_faults;
    std::vector<double> sixel_faults;
    if (!bench_support::interleave(
            state, bench_support::run_count(21), [&] { return fresh_change(kitty, kitty_faults); },
            [&] { return fresh_change(sixel, sixel_faults); }, kitty_samples, sixel_samples)) {
      return;
    }
    constexpr double goal_ratio = 1.5;
    bench_support::report(state, kitty_samples, sixel_samples,
                          goal_ratio * bench_support::median_ms(sixel_samples));
    state.counters["page_faults"] = bench_support::median(kitty_faults);
    state.counters["peer_page_faults"] = bench_support::median(sixel_faults);
  }
}
BENCHMARK(fresh_whole_screen_kitty_beside_sixel)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
