// The mouse pointer composed over the screen, as every front end does it before drawing.
// Target (median): at most 100 microseconds for a 640 x 480 screen, a tenth of a window frame.
#include <benchmark/benchmark.h>

#include "pc/mouse.h"
#include "pc/pointer_overlay.h"
#include "pc/video.h"

namespace {

void compose_pointer(benchmark::State& state, int screen_mode) {
  pc::Video video;
  if (video.set_mode(screen_mode) != 0) {
    state.SkipWithError("the adapter lacks the screen mode");
    return;
  }
  for (int x = 0; x < video.mode().width_px; x += 3) {
    video.set_pixel(x, (x * 7) % video.mode().height_px, x % 16);
  }
  pc::Mouse mouse;
  mouse.show(true);
  int step = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    mouse.move_to_pixel(video.mode(), 200 + step % 2, 150);
    benchmark::DoNotOptimize(pc::with_pointer(video, mouse));
    ++step;
  }
  state.counters["goal_us"] = 100;
}

void compose_pointer_640x480(benchmark::State& state) {
  compose_pointer(state, 12);
}
BENCHMARK(compose_pointer_640x480);

void compose_pointer_text(benchmark::State& state) {
  compose_pointer(state, 0);
}
BENCHMARK(compose_pointer_text);

}  // namespace
