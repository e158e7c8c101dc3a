#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "pc/mouse.h"
#include "pc/program_exit.h"
#include "pc/terminal/terminal_front_end.h"
#include "pc/video.h"
#include "terminal/pty_session.h"

namespace pc::terminal {

inline constexpr std::string_view mouse_on = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
inline constexpr std::string_view mouse_off = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
inline constexpr std::string_view main_screen = "\x1b[?1049l";

inline void report_line(int report, const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t written = write(report, text.data(), text.size());
}

// "key Up 0 0", "key 'a' 0 0", "key move 2 2": the key and its cell.
inline std::string key_text(const Key& key) {
  const std::string name = key.name == KeyName::mouse_move    ? std::string("move")
                           : key.name == KeyName::mouse_click ? std::string("click")
                                                              : describe_key(key);
  return "key " + name + " " + std::to_string(key.row) + " " + std::to_string(key.column);
}

// The child's side: a program showing READY that reads `keys` keys and reports each; after
// them, `after` runs with the front end still open.
inline int read_keys(int report, int keys, void (*after)(FrontEnd&) = nullptr,
                     bool cursor_visible = true) {
  auto opened = TerminalFrontEnd::open();
  if (!opened.ok()) {
    report_line(report, "open failed: " + opened.error);
    return 90;
  }
  auto front_end = std::move(opened.value);
  Video video;
  const Mouse mouse;
  video.print("READY", false);
  video.show_cursor(cursor_visible);
  int status = 0;
  try {
    for (int count = 0; count < keys; ++count) {
      report_line(report, key_text(front_end->wait_key(video, mouse)));
    }
    if (after != nullptr) {
      after(*front_end);
    }
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  front_end.reset();
  return status;
}

// What every ending must leave behind: mouse reports off, the user's own screen back, the
// cursor visible and the terminal's modes as they were.
inline void expect_terminal_given_back(const PtySession& session) {
  const std::string& output = session.output();
  const auto last_mouse_off = output.rfind(mouse_off);
  ASSERT_NE(last_mouse_off, std::string::npos);
  EXPECT_GT(last_mouse_off, output.rfind(mouse_on));
  EXPECT_NE(output.find(main_screen, output.rfind("READY")), std::string::npos);
  const auto hidden = output.rfind("\x1b[?25l");
  EXPECT_TRUE(hidden == std::string::npos || output.find("\x1b[?25h", hidden) != std::string::npos);
  EXPECT_TRUE(session.modes_restored());
}

}  // namespace pc::terminal
