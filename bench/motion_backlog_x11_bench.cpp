// qvmouse --window on an X server of the benchmark's own, with a backlog of pointer moves
// queued for its window (30,000 or 100,000 MotionNotify events sent at once, the server done
// with them): the time from SIGTERM to the program's end with status 143. Goal: at most 500 ms
// whatever is queued.
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

#include "process_runs.h"
#include "support/temp_folder.h"
#include "x_server.h"

namespace {

using bench_support::Clock;
using bench_support::DisplayCloser;
using bench_support::XServer;

constexpr int give_up_ms = 5000;
constexpr int goal_ms = 500;

// Sends `count` pointer moves over the window, then waits until the server has handed them on.
void send_moves(Display* display, Window window, int count) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xmotion.type = MotionNotify;
  event.xmotion.window = window;
  event.xmotion.root = DefaultRootWindow(display);
  event.xmotion.same_screen = True;
  for (int sent = 0; sent < count; ++sent) {
    event.xmotion.x = 1 + sent % 256;
    event.xmotion.y = 1 + (sent / 256) % 256;
    XSendEvent(display, window, False, PointerMotionMask, &event);
  }
  XSync(display, False);
}

// The milliseconds from SIGTERM to the end of a run with `moves` queued; below 0 when the run
// did not start or did not end with 143.
double end_after_moves(const std::string& display_name, const bench_support::Command& command,
                       int moves) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(display_name.c_str()));
  if (!display) {
    return -1;
  }
  XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
  XSync(display.get(), True);
  const pid_t child = bench_support::start(command, -1);
  const Window window =
      child > 0 ? bench_support::next_mapped_window(display.get(), Clock::now(), give_up_ms) : 0;
  if (window == 0) {
    if (child > 0) {
      ::kill(child, SIGKILL);
      bench_support::reap(child);
    }
    return -1;
  }
  send_moves(display.get(), window, moves);
  const Clock::time_point signalled = Clock::now();
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  const double ms = bench_support::ms_since(signalled);
  return WIFEXITED(status) && WEXITSTATUS(status) == 143 ? ms : -1;
}

void sigterm_to_end_with_moves_queued(benchmark::State& state) {
  XServer server;
  if (server.name().empty()) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  testing_support::TempFolder drive;
  const bench_support::Command qvmouse{
      {QVMOUSE_PATH, "--window"}, {"DISPLAY=" + server.name()}, drive.path(), {}};
  for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores)
    const double ms = end_after_moves(server.name(), qvmouse, static_cast<int>(state.range(0)));
    if (ms < 0) {
      state.SkipWithError("the run did not start, or did not end with 143");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
  state.counters["goal_ms"] = goal_ms;
}
BENCHMARK(sigterm_to_end_with_moves_queued)
    ->Arg(30000)
    ->Arg(100000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
