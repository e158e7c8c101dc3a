#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "pc/front_end.h"
#include "pc/terminal/terminal_graphics.h"
#include "text/parsed.h"

namespace pc {

// The front end on a real terminal (ncursesw): raw keys decoded into PC keys, the emulated
// screen drawn with only what changed, the bell for tones. Keys typed while the terminal is
// too small for the screen are dropped with a beep. The terminal is restored when the object
// goes, on Ctrl-C (which ends the program with status 130 through ProgramExit), on every
// signal that ends the process and on Ctrl-Z, which stops it until the shell continues it;
// then the terminal is taken back and everything drawn again. F12 saves a screenshot through the
// host and says so on the terminal's title. Graphics screens show as sixel or kitty images
// where the terminal says at start-up that it can show them (or the user chose them), as block
// characters elsewhere. The terminal is asked without waiting; its answers are taken whenever
// they come, and only the first graphics screen waits (at most answer_wait_ms from the asking)
// for what is still missing.
class TerminalFrontEnd : public FrontEnd {
 public:
  // When the terminal is asked what it can show: at start-up, or only for the first graphics
  // screen (a program that opens on a text prompt and may never draw one).
  enum class Asking : std::uint8_t { at_start, at_first_graphics_screen };

  // Fails (with a message) when standard input or output is no terminal, or one that cannot
  // place its cursor.
  using Opened = text::Parsed<std::unique_ptr<TerminalFrontEnd>>;
  static Opened open(terminal::GraphicsChoice graphics = terminal::GraphicsChoice::automatic,
                     Asking asking = Asking::at_start);
  ~TerminalFrontEnd() override;

  // The rows the program's screens need at least, blank rows left out: a smaller terminal says
  // so, and takes no keys, from the first screen on.
  void need_rows(int rows);

  std::optional<Key> poll_key() override;
  Key wait_key(const Video& video, const Mouse& mouse) override;
  void tone(int frequency_hz, int duration_ms) override;
  // How often the program has stopped to wait for the terminal's answers (0 or 1), for tests.
  int answer_waits() const;

 private:
  TerminalFrontEnd();
  void screenshot();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pc
