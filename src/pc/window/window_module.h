#pragma once

// The window front end as a module of its own, loaded by a program only when it runs in a
// window, so that terminal and headless runs never load SDL and the libraries under it. The
// program and the module meet through one table of plain functions. Each side has its own C++
// run-time, so nothing of one run-time crosses the table: no exception, no string, no object
// made on one side and freed on the other; only plain values, text in buffers, and the adapter
// and the mouse to show, which the module reads and never keeps.

#include <cstddef>
#include <cstdint>

#include "pc/key.h"
#include "pc/module_header.h"

namespace pc {
class Mouse;
class Video;
}  // namespace pc

namespace pc::window_module {

// On an X display the window is drawn through Xlib itself (window.so); elsewhere, and when
// SDL_VIDEODRIVER asks for one of SDL's drivers other than x11, through SDL (window_sdl.so).
inline constexpr const char* file_name = "window.so";
inline constexpr const char* sdl_file_name = "window_sdl.so";
inline constexpr const char* entry_name = "qv_window_module";
// Raised whenever the table or anything that passes through it changes.
inline constexpr int interface_version = 2;
inline constexpr std::size_t message_capacity = 512;
// How every message of a window that cannot be opened ends, on either side of the table.
inline constexpr const char* terminal_advice =
    "; without --window the program runs on the terminal";

enum class Reply : std::uint8_t {
  key,      // Outcome::key is the next key
  no_key,   // nothing typed yet (poll_key only)
  exit,     // the user ended the program (closed the window, Ctrl-C): Outcome::exit_status
  failure,  // the window failed: Outcome::message says why
};

struct Outcome {
  Reply reply = Reply::no_key;
  Key key;
  int exit_status = 0;
  char message[message_capacity] = {};  // 0-terminated
};

// Saves a screenshot for the window's screenshot key and writes what became of it, 0-terminated,
// into message (capacity bytes); the window shows it in its caption.
using ScreenshotCall = void (*)(void* context, char* message, std::size_t capacity);

struct Table {
  modules::Header header;
  // The program's signals that end it (pc/program_exit.h), which the module looks at while it
  // waits; given before anything else.
  void (*read_end_signals_from)(int (*signalled_end_status)() noexcept) = nullptr;
  // A window titled title, or null with the reason (0-terminated) in error; a signal that ends
  // the program while the display is awaited gives null and its status in exit_status.
  void* (*open)(const char* title, char* error, std::size_t error_capacity,
                int& exit_status) = nullptr;
  void (*close)(void* window) = nullptr;
  void (*set_screenshot_call)(void* window, ScreenshotCall call, void* context) = nullptr;
  void (*poll_key)(void* window, Outcome& outcome) = nullptr;
  void (*wait_key)(void* window, const Video& video, const Mouse& mouse,
                   Outcome& outcome) = nullptr;
  void (*tone)(void* window, int frequency_hz, int duration_ms) = nullptr;
};

}  // namespace pc::window_module
