// The window front end on SDL's offscreen driver: frames of a 640 x 480 screen at scale 2 (the
// picture composed from the adapter, scaled into the window's surface and sent on), the whole
// screen changed, one cell and one pixel, or the pointer moved (only its old and new places
// composed and sent); and qvmouse from its start to its first frame in a window. Targets
// (medians): a whole-screen frame at most 1 ms, a pointer move at most 0.3 ms, start-up at most
// 50 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "busy_screen.h"
#include "display/display_manager.h"
#include "host/embedded_channel.h"
#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"
#include "pc/mouse.h"
#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/video.h"
#include "pc/window/sdl_window_system.h"
#include "pc/window/window_front_end.h"
#include "pc/window/window_screen.h"
#include "support/temp_folder.h"

namespace {

void use_offscreen_video() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

// The window at 1280 x 960 showing mode 12 at scale 2; empty with the reason when it cannot.
std::unique_ptr<pc::window::WindowScreen> open_at_scale_2(pc::Video& video,
                                                          pc::picture::Picture& picture,
                                                          std::string& error) {
  use_offscreen_video();
  text::Parsed<pc::window::WindowSystem> system = pc::window::open_sdl_window("window_bench");
  if (!system.ok()) {
    error = system.error;
    return nullptr;
  }
  auto screen = std::make_unique<pc::window::WindowScreen>(std::move(system.value));
  bench_support::show_busy_screen(video, 0);
  pc::picture::render_picture(video, {}, picture);
  screen->show(picture);
  SDL_SetWindowSize(SDL_GetWindowFromID(screen->system().test_hooks().window_id()), 1280, 960);
  screen->follow_resize(1280, 960);
  if (screen->layout().scale != 2) {
    error = "the window did not take scale 2";
    return nullptr;
  }
  return screen;
}

// The window at 1280 x 960 showing mode 12 at scale 2; empty, with the benchmark skipped for
// the reason, when it cannot.
std::unique_ptr<pc::window::WindowScreen> screen_at_scale_2(pc::Video& video,
                                                            pc::picture::Picture& picture,
                                                            benchmark::State& state) {
  std::string error;
  auto screen = open_at_scale_2(video, picture, error);
  if (!screen) {
    state.SkipWithError(error.c_str());
  }
  return screen;
}

// Two screens that differ in every pixel, shown in turn: each frame composes the whole picture,
// scales all of it into the window's surface and sends it to the display.
void window_frame_whole_screen_640x480_at_scale_2(benchmark::State& state) {
  pc::Video video(pc::Adapter::vga);
  pc::picture::Picture picture;
  auto screen = screen_at_scale_2(video, picture, state);
  if (!screen) {
    return;
  }
  pc::Video other(pc::Adapter::vga);
  bench_support::show_busy_screen(other, 1);
  int frame = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    pc::picture::render_picture(frame % 2 == 0 ? other : video, {}, picture);
    screen->show(picture);
    ++frame;
  }
  state.counters["goal_ms"] = 1;
}
BENCHMARK(window_frame_whole_screen_640x480_at_scale_2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A frame as the front end makes one between two keys: a cell of text and a pixel change, the
// picture is composed again and the lines between them are redrawn.
void window_frame_one_change_640x480_at_scale_2(benchmark::State& state) {
  pc::Video video(pc::Adapter::vga);
  pc::picture::Picture picture;
  auto screen = screen_at_scale_2(video, picture, state);
  if (!screen) {
    return;
  }
  int frame = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    video.put_cell(20, 1 + frame % 80, pc::Cell{static_cast<std::uint8_t>('A' + frame % 26), 0x1F});
    video.set_pixel(frame % 640, 470, frame % 16);
    pc::picture::render_picture(video, {}, picture);
    screen->show(picture);
    ++frame;
  }
  state.counters["goal_ms"] = 1;
}
BENCHMARK(window_frame_one_change_640x480_at_scale_2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A move of the pointer over the busy screen, as the front end draws one: the pointer's old and
// new 16 x 16 areas composed again, copied, scaled and sent.
void window_frame_pointer_move_640x480_at_scale_2(benchmark::State& state) {
  pc::Video video(pc::Adapter::vga);
  pc::picture::Picture picture;
  auto screen = screen_at_scale_2(video, picture, state);
  if (!screen) {
    return;
  }
  pc::Mouse mouse;
  mouse.show(true);
  pc::picture::compose_screen(video, mouse, {}, picture);
  screen->show(picture);
  int frame = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const pc::picture::PixelArea old_area = pc::picture::pointer_area(video, mouse);
    mouse.move_to_pixel(video.mode(), 100 + (frame * 7) % 400, 80 + (frame * 3) % 300);
    const std::array<pc::picture::PixelArea, 2> areas = {old_area,
                                                         pc::picture::pointer_area(video, mouse)};
    for (const pc::picture::PixelArea& area : areas) {
      pc::picture::compose_screen_area(video, mouse, {}, area, picture);
    }
    screen->upload_areas(picture, areas);
    screen->present();
    ++frame;
  }
  state.counters["goal_ms"] = 0.3;
}
BENCHMARK(window_frame_pointer_move_640x480_at_scale_2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void qvmouse_start_up_to_first_window_frame(benchmark::State& state) {
  use_offscreen_video();
  testing_support::TempFolder drive_c;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    text::Parsed<pc::window::WindowSystem> system = pc::window::open_sdl_window("qvmouse");
    if (!system.ok()) {
      state.SkipWithError(system.error.c_str());
      return;
    }
    auto window = pc::WindowFrontEnd::open(std::move(system.value), "qvmouse");
    pc::Machine machine(*window, pc::Adapter::vga);
    pc::cannot_fail(machine.dos.map_drive('C', drive_c.path()));  // a fresh temporary folder
    machine.dos.set_current_drive('C');
    display::DisplayManager manager(machine, display::Settings{QV_TEST_FORMS_DIR});
    host::EmbeddedChannel channel(manager);
    qvmouse::Utility utility(machine, channel);
    // Closing the window is waiting in the queue: the program ends right after its first frame.
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    const int status = pc::run_program([&] { utility.run(""); });
    if (status != 129) {
      state.SkipWithError("qvmouse did not end at its first frame");
      return;
    }
  }
  state.counters["goal_ms"] = 50;
}
BENCHMARK(qvmouse_start_up_to_first_window_frame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
