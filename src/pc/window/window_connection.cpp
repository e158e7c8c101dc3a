#include "pc/window/window_connection.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "pc/program_exit.h"

namespace pc::window {
namespace {

constexpr auto signal_look_interval = std::chrono::milliseconds(50);

struct VideoStart {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool started = false;
  std::string error;
};

std::atomic<bool> lost{false};  // NOLINT: set from Xlib's handlers, read by the front end

// The process-wide handler would print and exit; returning hands over to the display's exit
// handler below, which also returns, and Xlib goes on with the connection marked dead.
int on_io_error(Display* /*display*/) {
  return 0;
}

void on_io_error_exit(Display* /*display*/, void* /*unused*/) {
  lost = true;
}

}  // namespace

bool start_video(int bound_ms, std::string& error) {
  auto start = std::make_shared<VideoStart>();
  std::thread starter([start] {
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const std::string reason = started ? std::string() : std::string(SDL_GetError());
    SDL_TLSCleanup();  // SDL frees its per-thread data only on threads it made itself
    const std::scoped_lock lock(start->mutex);
    start->started = started;
    start->error = reason;
    start->done = true;
    start->finished.notify_all();
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(bound_ms);
  std::unique_lock lock(start->mutex);
  while (!start->done && std::chrono::steady_clock::now() < deadline) {
    start->finished.wait_for(lock, signal_look_interval);
    if (!start->done && end_signalled()) {
      lock.unlock();
      starter.detach();  // still inside the display's library: the process is ending
      end_if_signalled();
    }
  }
  if (!start->done) {
    lock.unlock();
    starter.detach();
    error.clear();
    return false;
  }
  lock.unlock();
  starter.join();
  error = start->error;
  return start->started;
}

void watch_connection(SDL_Window* window) {
  lost = false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return;
  }
  XSetIOErrorHandler(on_io_error);
  XSetIOErrorExitHandler(info.info.x11.display, on_io_error_exit, nullptr);
}

bool connection_lost() {
  return lost;
}

}  // namespace pc::window
