#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace pc::web {

// The page around the program (page/qvmouse.js): what the front end hands it and takes from
// it. Everything the user does there waits in the page's own queue until the program asks, so
// the program is never entered while it sleeps.

// The screen at its exact pixels (0xRRGGBB), with how often the monitor showed each line and
// column; the page scales it by whole numbers.
void show_pixels(std::span<const std::uint32_t> pixels, int width_px, int height_px,
                 int line_repeat, int column_repeat);
// The screen's text, one UTF-8 line a row, for the page's live region.
void show_text(const std::string& text);
void play_tone(int frequency_hz, int duration_ms);

// What the user did, in the order done.
enum class PageEventKind : std::uint8_t {
  none,     // nothing waits
  named,    // a key with a name, spelled as in key scripts ("S-TAB", "F1", "C-A")
  text,     // a typed character (code_point), with Alt held or not
  press,    // a mouse button went down at x_px, y_px (the screen's pixels)
  release,  // buttons let go; x_px is -1 beside the screen
  move,     // the pointer moved, with buttons held
};

struct PageEvent {
  PageEventKind kind = PageEventKind::none;
  std::string token;
  char32_t code_point = 0;
  bool alt = false;
  int x_px = -1;
  int y_px = -1;
  std::uint8_t buttons = 0;
};

PageEvent take_event();
// Gives the page's thread a turn until the user does something, for a while at most: the
// page's events and timers run, and a key or pointer move ends the wait at once, so it reaches
// the screen within the frame it came in.
void wait_for_event(int milliseconds);
double now_ms();

// Drive C: in the browser's storage, mounted at folder: load_drive waits until what was saved
// there before is back; save_drive writes the folder's changes back (in the background).
void load_drive(const char* folder);
void save_drive();
// The program has ended with status; the page says so.
void program_ended(int status);

}  // namespace pc::web
