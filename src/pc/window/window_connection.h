#pragma once

#include <functional>
#include <string>

struct _XDisplay;  // Xlib's Display

namespace pc::window {

// How long a display has to answer when the window starts: an X server that takes the
// connection and then says nothing must not hold the program for good.
inline constexpr int display_answer_bound_ms = 5000;

// What came of connecting to the display in time.
struct DisplayAnswer {
  bool answered = false;  // the attempt came back in time; else it is left behind
  std::string error;      // why it failed when it came back; empty when connected
  bool connected() const { return answered && error.empty(); }
};

// Runs connect (which connects to the display and says why it could not, empty when it did) on
// a thread of its own and waits for it at most bound_ms; a signal that ends the program ends
// the wait too.
[[nodiscard]] DisplayAnswer connect_within(int bound_ms, std::function<std::string()> connect);

// Why no window opens when no display is named, or none answers there.
std::string no_display_message();

// Keeps the program alive when the X server drops the window's connection (the server killed,
// the client killed by the window manager): Xlib would end the process with status 1. From
// then on every X call is a no-op and connection_lost() is true, so the front end can end
// the program as a hang-up does.
void watch_connection(_XDisplay* display);
bool connection_lost();

// The X server's error replies are counted rather than ending the process, as Xlib would.
void count_x_errors();
int x_error_count();

}  // namespace pc::window
