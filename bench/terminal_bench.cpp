// What the terminal front end costs per frame: time, and bytes written to the terminal.
// Goals: a one-cell change writes at most 32 bytes; a pointer move at most 64.
#include <benchmark/benchmark.h>

#include <string>

#include "pc/dos/error_numbers.h"
#include "pc/mouse.h"
#include "pc/terminal/frame.h"
#include "pc/terminal/screen_renderer.h"
#include "pc/video.h"
#include "terminal/render_capture.h"

namespace {

using pc::terminal::Frame;
using pc::terminal::Glyph;
using pc::terminal::RenderCapture;

// A form-like screen: every cell a character, colours changing along each row.
Frame busy_frame(int shift) {
  Frame frame;
  frame.rows = 25;
  frame.columns = 80;
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      frame.glyphs.push_back(Glyph{static_cast<char32_t>(U'A' + (row + column + shift) % 26),
                                   static_cast<std::uint8_t>((column / 8 + shift) % 16),
                                   static_cast<std::uint8_t>((row + shift) % 8)});
    }
  }
  frame.cursor_visible = true;
  frame.cursor_row = 12;
  frame.cursor_column = 40;
  return frame;
}

void set_bytes_counter(benchmark::State& state, std::size_t bytes, std::size_t frames) {
  state.counters["bytes_per_frame"] =
      static_cast<double>(bytes) / static_cast<double>(frames == 0 ? 1 : frames);
}

void set_goal_bytes(benchmark::State& state, double goal_bytes) {
  state.counters["goal_bytes_per_frame"] = goal_bytes;
}

// Draws the two frames in turn, starting from the second on the screen, counting the bytes.
void draw_alternately(benchmark::State& state, RenderCapture& capture, const Frame (&frames)[2]) {
  capture.renderer().draw(frames[1]);
  capture.discard_output();
  std::size_t bytes = 0;
  std::size_t count = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    capture.renderer().draw(frames[count % 2]);
    bytes += capture.discard_output();
    ++count;
  }
  set_bytes_counter(state, bytes, count);
}

// Every cell differs from the frame before.
void full_screen_redraw(benchmark::State& state) {
  RenderCapture capture("xterm-256color", 25, 80);
  const Frame frames[2] = {busy_frame(0), busy_frame(1)};
  draw_alternately(state, capture, frames);
  state.counters["goal_us"] = 1000;
}
BENCHMARK(full_screen_redraw);

// One cell of a full screen changes, with the text cursor to be put back afterwards.
void one_cell_change(benchmark::State& state) {
  RenderCapture capture("xterm-256color", 25, 80);
  Frame frames[2] = {busy_frame(0), busy_frame(0)};
  frames[1].glyphs.at(10 * 80 + 60) = Glyph{U'\u2554', 15, 1};
  draw_alternately(state, capture, frames);
  set_goal_bytes(state, 32);
}
BENCHMARK(one_cell_change);

// The same through the video adapter, as wait_key does it: the frame is composed first.
void one_cell_change_from_video(benchmark::State& state) {
  RenderCapture capture("xterm-256color", 25, 80);
  pc::Video video;
  for (int row = 1; row <= 25; ++row) {
    video.put_text(row, 1, std::string(80, static_cast<char>('A' + row)),
                   static_cast<std::uint8_t>(0x10 + row % 16));
  }
  const pc::Mouse mouse;
  capture.renderer().render(video, mouse);
  capture.discard_output();
  std::size_t bytes = 0;
  std::size_t count = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    video.put_cell(11, 61, pc::Cell{static_cast<std::uint8_t>(count % 2 == 0 ? 201 : 'x'), 0x1f});
    capture.renderer().render(video, mouse);
    bytes += capture.discard_output();
    ++count;
  }
  set_bytes_counter(state, bytes, count);
  set_goal_bytes(state, 32);
}
BENCHMARK(one_cell_change_from_video);

// The shown pointer moves between columns 30 and 31 of the row and back, once a frame; the
// bytes each frame writes are counted.
void measure_pointer_moves(benchmark::State& state, RenderCapture& capture, const pc::Video& video,
                           int row) {
  pc::Mouse mouse;
  mouse.show(true);
  mouse.move_to_cell(video.mode(), row, 30);
  capture.renderer().render(video, mouse);
  capture.discard_output();
  std::size_t bytes = 0;
  std::size_t count = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    mouse.move_to_cell(video.mode(), row, count % 2 == 0 ? 31 : 30);
    capture.renderer().render(video, mouse);
    bytes += capture.discard_output();
    ++count;
  }
  set_bytes_counter(state, bytes, count);
  set_goal_bytes(state, 64);
  state.counters["goal_us"] = 200;
}

// The host's pointer moves one cell and back over a full text screen: the pointer's old cell
// is put back and its new one inverted.
void pointer_move_in_text_mode(benchmark::State& state) {
  RenderCapture capture("xterm-256color", 25, 80);
  pc::Video video;
  for (int row = 1; row <= 25; ++row) {
    video.put_text(row, 1, std::string(80, static_cast<char>('A' + row)),
                   static_cast<std::uint8_t>(0x10 + row % 16));
  }
  pc::cannot_fail(video.locate(12, 40));  // the middle of the screen
  measure_pointer_moves(state, capture, video, 8);
}
BENCHMARK(pointer_move_in_text_mode);

// The arrow moves one cell and back over a 640 x 480 graphics screen, drawn in block characters.
void pointer_move_in_graphics_mode(benchmark::State& state) {
  RenderCapture capture("xterm-256color", 30, 80);
  pc::Video video;
  pc::cannot_fail(video.set_mode(12));  // a VGA mode, on the VGA adapter a Video starts with
  video.show_cursor(false);
  measure_pointer_moves(state, capture, video, 10);
}
BENCHMARK(pointer_move_in_graphics_mode);

// Composing a 640 x 480 graphics screen into block characters.
void graphics_frame(benchmark::State& state) {
  pc::Video video;
  pc::cannot_fail(video.set_mode(12));  // a VGA mode, on the VGA adapter a Video starts with
  for (int x = 0; x < 640; x += 3) {
    video.set_pixel(x, (x * 7) % 480, x % 16);
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    benchmark::DoNotOptimize(pc::terminal::compose_frame(video));
  }
  state.counters["goal_us"] = 1000;
}
BENCHMARK(graphics_frame);

}  // namespace
