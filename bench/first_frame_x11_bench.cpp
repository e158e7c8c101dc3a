// qvmouse --window as a user starts it on an X display: from exec to its first frame with the
// main form (the window no longer one colour), with the child's peak memory; beside it, in turn,
// X11's bitmap editor to its first frame. Each run has the same X server of the benchmark's own
// (Xvfb, black root, on a display number it picks). Goals: at most 20 ms, at most 10 MB.
// And the editor in display mode 5 (screen mode 7) while the host's pointer moves over it 500
// times a second: the share of one core that qvmouse takes. Goal: at most 2 %.
// And the window itself on that server: a whole 640 x 480 screen changed and sent at scale 2,
// each frame composed, scaled in bands and sent as images (the server's own work included, as
// the connection holds the program back when the server falls behind). Goal: at most 1 ms.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "busy_screen.h"
#include "pc/picture/picture.h"
#include "pc/picture/screen_picture.h"
#include "pc/video.h"
#include "pc/window/window_screen.h"
#include "pc/window/x11_window_system.h"
#include "process_runs.h"
#include "support/temp_folder.h"
#include "x_server.h"

namespace {

using bench_support::Clock;
using bench_support::Command;
using bench_support::DisplayCloser;
using bench_support::next_mapped_window;
using bench_support::Sample;
using bench_support::XServer;

const int runs = bench_support::run_count(21);
constexpr int give_up_ms = 5000;
constexpr double goal_ms = 20;
constexpr double goal_rss_kib = 10 * 1024;

int ignore_x_errors(Display* /*display*/, XErrorEvent* /*error*/) {
  return 0;
}

// Whether one row of the window's area on the screen holds more than one colour.
bool row_varies(Display* display, int x, int y, int width) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            1, AllPlanes, ZPixmap);
  if (image == nullptr) {
    return false;
  }
  bool varies = false;
  const unsigned long first = XGetPixel(image, 0, 0);
  for (int column = 1; column < width && !varies; ++column) {
    varies = XGetPixel(image, column, 0) != first;
  }
  XDestroyImage(image);
  return varies;
}

Sample first_frame(const std::string& display_name, const Command& command) {
  Sample sample;
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(display_name.c_str()));
  if (!display) {
    return sample;
  }
  XSetErrorHandler(ignore_x_errors);
  XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
  XSync(display.get(), True);
  const Clock::time_point begin = Clock::now();
  const pid_t child = bench_support::start(command, -1);
  const Window window = child > 0 ? next_mapped_window(display.get(), begin, give_up_ms) : 0;
  XWindowAttributes area{};
  if (window != 0 && XGetWindowAttributes(display.get(), window, &area) != 0) {
    while (bench_support::ms_since(begin) < give_up_ms) {
      const bool drawn =
          row_varies(display.get(), area.x, area.y + area.height / 4, area.width) ||
          row_varies(display.get(), area.x, area.y + area.height / 2, area.width) ||
          row_varies(display.get(), area.x, area.y + area.height * 3 / 4, area.width);
      if (drawn) {
        sample.ms = bench_support::ms_since(begin);
        sample.ok = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  if (child > 0) {
    ::kill(child, SIGKILL);
    sample.peak_rss_kib = bench_support::reap(child);
  }
  return sample;
}

void first_window_frame_under_xvfb(benchmark::State& state) {
  XServer server;
  if (server.name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  testing_support::TempFolder drive;
  const std::vector<std::string> display = {"DISPLAY=" + server.name()};
  const Command qvmouse{{QVMOUSE_PATH, "--window"}, display, drive.path(), {}};
  const Command bitmap{{BITMAP_PATH}, display, drive.path(), {}};
  const bool has_bitmap = ::access(BITMAP_PATH, X_OK) == 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    std::vector<Sample> ours;
    std::vector<Sample> peer;
    if (!bench_support::interleave(
            state, runs, [&] { return first_frame(server.name(), qvmouse); },
            has_bitmap ? std::function<Sample()>([&] { return first_frame(server.name(), bitmap); })
                       : std::function<Sample()>(),
            ours, peer)) {
      return;
    }
    bench_support::report(state, ours, peer, goal_ms, goal_rss_kib);
  }
}
// The child's processor time so far, in milliseconds (user and system, from /proc).
double cpu_ms_of(pid_t child) {
  std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t after_name = text.rfind(')');
  if (after_name == std::string::npos) {
    return -1;
  }
  std::istringstream fields(text.substr(after_name + 2));
  std::string field;
  double ticks = 0;
  for (int index = 3; fields >> field && index <= 15; ++index) {
    if (index == 14 || index == 15) {  // utime, stime
      ticks += std::stod(field);
    }
  }
  return ticks * 1000.0 / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void pointer_motion_cpu_in_mode_7_under_xvfb(benchmark::State& state) {
  XServer server;
  if (server.name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  testing_support::TempFolder drive;
  const Command qvmouse{{QVMOUSE_PATH, "--window", "--keys", "TAB TAB BS \"5\" F10"},
                        {"DISPLAY=" + server.name()},
                        drive.path(),
                        {}};
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(server.name().c_str()));
  if (!display) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const pid_t child = bench_support::start(qvmouse, -1);
    std::this_thread::sleep_for(std::chrono::seconds(1));  // its window and the editor
    constexpr int events_per_s = 500;
    constexpr int seconds = 4;
    const double cpu_before_ms = cpu_ms_of(child);
    const Clock::time_point begin = Clock::now();
    for (int event = 0; event < events_per_s * seconds; ++event) {
      XWarpPointer(display.get(), None, DefaultRootWindow(display.get()), 0, 0, 0, 0,
                   700 + (event * 7) % 500, 300 + (event * 3) % 400);
      XFlush(display.get());
      std::this_thread::sleep_until(begin + std::chrono::microseconds(1'000'000 / events_per_s) *
                                                (event + 1));
    }
    const double wall_ms = bench_support::ms_since(begin);
    const double cpu_ms = cpu_ms_of(child) - cpu_before_ms;
    ::kill(child, SIGKILL);
    bench_support::reap(child);
    const double share_percent = 100.0 * cpu_ms / wall_ms;
    state.SetIterationTime(wall_ms / 1000.0);
    state.counters["core_percent"] = share_percent;
    state.counters["goal_core_percent"] = 2;
  }
}
void x11_window_frame_whole_screen_640x480_at_scale_2(benchmark::State& state) {
  XServer server;
  if (server.name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  ::setenv("DISPLAY", server.name().c_str(), 1);
  text::Parsed<pc::window::WindowSystem> system = pc::window::open_x11_window("window_bench");
  if (!system.ok()) {
    state.SkipWithError(system.error.c_str());
    return;
  }
  pc::window::WindowScreen screen(std::move(system.value));
  std::array<pc::Video, 2> videos{pc::Video(pc::Adapter::vga), pc::Video(pc::Adapter::vga)};
  bench_support::show_busy_screen(videos[0], 0);
  bench_support::show_busy_screen(videos[1], 1);
  pc::picture::Picture picture;
  pc::picture::render_picture(videos[0], {}, picture);
  screen.show(picture);
  screen.system().placement().resize({1280, 960});
  screen.follow_resize(1280, 960);
  // The window is drawn from its first expose on: its events are taken until it shows the screen.
  bool drawn = false;
  for (int look = 0; look < 50 && !drawn; ++look) {
    static_cast<void>(screen.system().events().wait_event(100));
    const pc::picture::Picture shown = screen.system().test_hooks().read_back();
    drawn = std::any_of(shown.pixels.begin(), shown.pixels.end(),
                        [](pc::picture::Rgb pixel) { return pixel != 0; });
  }
  if (!drawn) {
    state.SkipWithError("the window never showed the screen");
    return;
  }
  if (screen.layout().scale != 2) {
    state.SkipWithError("the window did not take scale 2");
    return;
  }
  int frame = 0;
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    pc::picture::render_picture(videos[static_cast<std::size_t>(++frame % 2)], {}, picture);
    screen.show(picture);
  }
  state.counters["goal_ms"] = 1;
}
BENCHMARK(x11_window_frame_whole_screen_640x480_at_scale_2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

BENCHMARK(pointer_motion_cpu_in_mode_7_under_xvfb)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(first_window_frame_under_xvfb)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
