#pragma once

#include <memory>
#include <optional>
#include <string>

#include "pc/front_end.h"

namespace pc {

// The front end on a real terminal (ncursesw): raw keys decoded into PC keys, the emulated
// screen drawn with only what changed, the bell for tones. The terminal is restored when the
// object goes, on Ctrl-C (which ends the program with status 130 through ProgramExit) and on
// crash signals.
class TerminalFrontEnd : public FrontEnd {
 public:
  // Fails (null, with a message) when standard input or output is no terminal.
  static std::unique_ptr<TerminalFrontEnd> open(std::string& error);
  ~TerminalFrontEnd() override;

  std::optional<Key> poll_key() override;
  Key wait_key(const Video& video, const Mouse& mouse) override;
  void tone(int frequency_hz, int duration_ms) override;

 private:
  TerminalFrontEnd();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pc
