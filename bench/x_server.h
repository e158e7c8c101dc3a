#pragma once

// The X side of the window benchmarks: an Xvfb of the benchmark's own (black root, on a display
// number it picks) and the windows mapped on it.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "process_runs.h"

namespace bench_support {

// An Xvfb of this benchmark's own, for as long as it lives.
class XServer {
 public:
  XServer() {
    int numbers[2] = {-1, -1};
    if (::pipe(numbers) != 0) {
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(numbers[0]);
      const std::string fd = std::to_string(numbers[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-br",
               "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(numbers[1]);
    std::string number;
    char c = 0;
    while (::read(numbers[0], &c, 1) == 1 && c != '\n') {
      number += c;
    }
    ::close(numbers[0]);
    if (!number.empty()) {
      name_ = ":" + number;
    }
  }
  ~XServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// The first top-level window mapped from now on (the display selects SubstructureNotify on the
// root), or 0 when none came within give_up_ms of begin.
inline Window next_mapped_window(Display* display, Clock::time_point begin, int give_up_ms) {
  while (ms_since(begin) < give_up_ms) {
    while (XPending(display) > 0) {
      XEvent event{};
      XNextEvent(display, &event);
      if (event.type == MapNotify) {
        return event.xmap.window;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return 0;
}

}  // namespace bench_support
