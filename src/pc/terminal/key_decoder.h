#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pc/key.h"
#include "pc/terminal/answer_rests.h"

namespace pc::terminal {

enum class InputKind : std::uint8_t {
  key,
  interrupt,   // Ctrl-C: the program is to end
  suspend,     // Ctrl-Z: the program is to stop until the shell continues it
  screenshot,  // F12: the host saves the screen; the program never sees it
};

// One decoded piece of terminal input. Mouse clicks carry the terminal's own 1-based row and
// column; the front end turns them into cells of the emulated screen.
struct TerminalInput {
  InputKind kind = InputKind::key;
  Key key{};

  static TerminalInput of(Key key) { return TerminalInput{InputKind::key, key}; }
  static TerminalInput interrupt() { return TerminalInput{InputKind::interrupt, Key{}}; }
  static TerminalInput suspend() { return TerminalInput{InputKind::suspend, Key{}}; }
  static TerminalInput screenshot() { return TerminalInput{InputKind::screenshot, Key{}}; }
  bool operator==(const TerminalInput&) const = default;
};

// Turns the bytes a terminal sends (xterm, VT220, rxvt, the Linux console, tmux and screen)
// into PC keys. It does no I/O: bytes come in with the time they arrived, and the caller asks
// for keys with the current time, so a lone ESC becomes the Escape key once nothing has
// followed it for escape_delay_ms. ESC and a printable byte that came in the same read are
// Alt with that key, as is a byte with the meta bit that is no UTF-8. The terminal's answers to
// the start-up questions that come late are dropped, and so is the rest of one cut short: the
// first piece given up on when the delay has passed, the rest when it is the next to come and
// comes within answer_rest_wait_ms. What is dropped of such answers is kept, in order, for
// whoever still waits for them (take_answers).
class KeyDecoder {
 public:
  static constexpr std::int64_t escape_delay_ms = 25;

  void feed(std::string_view bytes, std::int64_t now_ms);
  // The next complete input, if any; sequences cut short are held until the delay has passed.
  std::optional<TerminalInput> next(std::int64_t now_ms);
  // How long after now_ms the held bytes turn into input; empty when nothing is held.
  std::optional<std::int64_t> wait_ms(std::int64_t now_ms) const;
  // An answer was cut short and its first piece given up on at now_ms (by the start-up's
  // wait): its rest is looked for in the bytes fed from now on.
  void expect_answer_rest(AnswerRest rest, std::int64_t now_ms);
  // The control sequences and strings dropped since the last call, answers among them; a piece
  // of an answer given up on and its rest come one after the other. Emptied.
  std::string take_answers();

 private:
  struct ExpectedRest {
    AnswerRest rest;
    std::size_t at = 0;  // where in pending_ it would start
    std::int64_t until_ms = 0;
  };

  void erase_front(std::size_t length);
  // Keeps the front length bytes for take_answers before they are erased.
  void keep_answer(std::size_t length);
  // Drops the expected rest at the front when it is there; false while it may still be coming
  // there within the escape delay.
  bool drop_expected_rest(std::int64_t now_ms);

  std::string pending_;
  std::int64_t last_byte_ms_ = 0;
  // Where in pending_ an ESC ended the read it came in (npos: none); the byte after it came
  // later, so the two are not one Alt key.
  std::size_t escape_ending_read_ = std::string::npos;
  std::optional<ExpectedRest> expected_rest_;
  std::string answers_;
};

}  // namespace pc::terminal
