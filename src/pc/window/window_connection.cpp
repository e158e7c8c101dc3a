#include "pc/window/window_connection.h"

#include <X11/Xlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "pc/program_exit.h"
#include "pc/window/window_module.h"

namespace pc::window {
namespace {

constexpr auto signal_look_interval = std::chrono::milliseconds(50);

// Shared with the thread, which may outlive the wait.
struct Connecting {
  std::function<std::string()> connect;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  std::string error;
};

std::atomic<bool> lost{false};  // NOLINT: set from Xlib's handlers, read by the front end
std::atomic<int> x_errors{0};   // NOLINT: counted by Xlib's handler

int on_x_error(Display* /*display*/, XErrorEvent* /*error*/) {
  ++x_errors;
  return 0;
}

// The process-wide handler would print and exit; returning hands over to the display's exit
// handler below, which also returns, and Xlib goes on with the connection marked dead.
int on_io_error(Display* /*display*/) {
  return 0;
}

void on_io_error_exit(Display* /*display*/, void* /*unused*/) {
  lost = true;
}

}  // namespace

std::string no_display_message() {
  return std::string(
             "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set, or "
             "nothing answers there)") +
         window_module::terminal_advice;
}

DisplayAnswer connect_within(int bound_ms, std::function<std::string()> connect) {
  auto state = std::make_shared<Connecting>();
  state->connect = std::move(connect);
  std::thread connector([state] {
    std::string error = state->connect();
    const std::scoped_lock lock(state->mutex);
    state->error = std::move(error);
    state->done = true;
    state->finished.notify_all();
  });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(bound_ms);
  std::unique_lock lock(state->mutex);
  while (!state->done && std::chrono::steady_clock::now() < deadline) {
    state->finished.wait_for(lock, signal_look_interval);
    if (!state->done && end_signalled()) {
      lock.unlock();
      connector.detach();  // still inside the display's library: the process is ending
      end_if_signalled();
    }
  }
  if (!state->done) {
    lock.unlock();
    connector.detach();
    return DisplayAnswer{};
  }
  lock.unlock();
  connector.join();
  return DisplayAnswer{true, state->error};
}

void watch_connection(Display* display) {
  lost = false;
  XSetIOErrorHandler(on_io_error);
  XSetIOErrorExitHandler(display, on_io_error_exit, nullptr);
}

bool connection_lost() {
  return lost;
}

void count_x_errors() {
  XSetErrorHandler(on_x_error);
}

int x_error_count() {
  return x_errors;
}

}  // namespace pc::window
