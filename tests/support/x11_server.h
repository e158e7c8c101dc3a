#pragma once

#include <sys/types.h>

#include <string>

namespace testing_support {

// An X server of the test's own (Xvfb on a display number it picks itself and names through
// -displayfd), with DISPLAY set to it while it runs; stopped with the object.
class X11Server {
 public:
  X11Server();
  ~X11Server();
  X11Server(const X11Server&) = delete;
  X11Server& operator=(const X11Server&) = delete;

  // Whether the server runs; else why not, in error.
  bool running() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& display() const { return display_; }

 private:
  void start();

  pid_t pid_ = -1;
  std::string display_;
  std::string error_;
  std::string old_display_;
  bool had_display_ = false;
};

}  // namespace testing_support
