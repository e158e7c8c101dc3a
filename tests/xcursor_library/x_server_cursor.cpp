// A real X client under a server of this test's own (Xvfb) takes its pointer from a theme made
// by qvcursor theme, at the size the desktop asks for (XCURSOR_SIZE 24, then 48): the server's
// own cursor image, read back through the XFixes extension, is our pointer at that size. Skips
// where Xvfb is missing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor_path.h"
#include "cursortool/tool.h"
#include "support/cursor_pictures.h"
#include "support/temp_folder.h"

// Last: X's headers define None and Status as macros, names GoogleTest and qvcursor use.
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

extern char** environ;  // NOLINT: the environment Xvfb inherits

namespace {

// An Xvfb of this test's own, on the display number it picks; ended with the test.
class XServer {
 public:
  XServer() {
    int pipe_ends[2] = {-1, -1};
    if (::pipe(pipe_ends) != 0) {
      return;
    }
    std::string fd = std::to_string(pipe_ends[1]);
    std::vector<std::string> words{"Xvfb",       "-displayfd", fd,    "-screen", "0",
                                   "320x240x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
      argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    display_ = read_display(pipe_ends[0]);
    ::close(pipe_ends[0]);
  }
  ~XServer() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  XServer(XServer&&) = delete;
  XServer& operator=(XServer&&) = delete;

  const std::string& display() const { return display_; }

 private:
  // The number Xvfb writes once it takes connections; a generous bound for a loaded machine.
  static std::string read_display(int from) {
    std::string number;
    pollfd wait{from, POLLIN, 0};
    while (::poll(&wait, 1, 30000) > 0) {
      char character = 0;
      if (::read(from, &character, 1) != 1 || character == '\n') {
        break;
      }
      number += character;
    }
    return number.empty() ? std::string() : ":" + number;
  }

  pid_t pid_ = -1;
  std::string display_;
};

// The source pixel whose cell holds pixel `at` of an image `side` pixels a side: source pixel s
// covers s * side / 16 up to (s + 1) * side / 16.
int cell_of(int at, int side) {
  int cell = 0;
  while ((cell + 1) * side / 16 <= at) {
    ++cell;
  }
  return cell;
}

// Waits, within a generous bound, until the server shows a cursor image of this side.
XFixesCursorImage* cursor_of_side(Display* display, unsigned short side) {
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < end) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image != nullptr && image->width == side) {
      return image;
    }
    if (image != nullptr) {
      XFree(image);
    }
    XSync(display, False);
  }
  return nullptr;
}

TEST(XServerCursor, AClientShowsOurPointerAtTheDesktopsSize) {
  XServer server;
  if (server.display().empty()) {
    GTEST_SKIP() << "no Xvfb (package xvfb): the pointer on a real server is not checked";
  }
  testing_support::TempFolder& folder = xcursor_testing::cursor_path_folder();
  ::setenv("XCURSOR_THEME", "qvserver", 1);
  cursor::Shape arrow = testing_support::sample_cursors()[0].shape;
  std::string record = folder.write("A.M", cursor::write_record_file(arrow)).string();
  std::vector<std::string> arguments{"theme", (folder.path() / "icons" / "qvserver").string(),
                                     "left_ptr=" + record, "--force"};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  cursortool::Console console{in, out, err, false};
  ASSERT_EQ(static_cast<int>(cursortool::run_qvcursor(arguments, console)), 0) << err.str();
  for (unsigned short side : {24, 48}) {
    // Each connection reads XCURSOR_SIZE when it first loads a cursor.
    ::setenv("XCURSOR_SIZE", std::to_string(side).c_str(), 1);
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr) << server.display();
    Window root = DefaultRootWindow(display);
    Window window = XCreateSimpleWindow(display, root, 0, 0, 320, 240, 0, 0, 0);
    Cursor pointer = XcursorLibraryLoadCursor(display, "left_ptr");
    ASSERT_NE(pointer, 0U) << "the theme's left_ptr";
    XDefineCursor(display, window, pointer);
    XMapWindow(display, window);
    XWarpPointer(display, 0, window, 0, 0, 0, 0, 100, 100);
    XSync(display, False);
    XFixesCursorImage* image = cursor_of_side(display, side);
    ASSERT_NE(image, nullptr) << "no cursor of " << side << " pixels shown";
    EXPECT_EQ(image->height, side);
    // The arrow's tip, its hot spot, scaled with the picture.
    EXPECT_EQ(image->xhot, (arrow.hot_spot.x * side + 15) / 16);
    EXPECT_EQ(image->yhot, (arrow.hot_spot.y * side + 15) / 16);
    cursor::Shape kept = cursor::kept_by(cursor::Format::xcursor, arrow);
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        cursor::Pixel pixel = kept.at({cell_of(x, side), cell_of(y, side)});
        unsigned long argb = pixel == cursor::Pixel::screen  ? 0UL
                             : pixel == cursor::Pixel::white ? 0xFFFFFFFFUL
                                                             : 0xFF000000UL;
        // 32-bit ARGB in a long, which Xlib may fill out with the sign.
        ASSERT_EQ(image->pixels[y * side + x] & 0xFFFFFFFFUL, argb)
            << side << " at " << x << "," << y;
      }
    }
    XFree(image);
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
}

}  // namespace
