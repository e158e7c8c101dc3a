#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pc/terminal/answer_rests.h"
#include "pc/terminal/terminal_graphics.h"

namespace pc::terminal {

// What the terminal said about itself when asked at start-up.
struct TerminalAnswers {
  bool attributes = false;  // the primary device attributes came back
  bool sixel = false;       // with 4 (sixel graphics) among them
  bool kitty = false;       // kitty's graphics query was answered "OK"
  CellSize cell{};          // the cell size it reported (CSI 16 t)
  int text_width_px = 0;    // the text area it reported (CSI 14 t)
  int text_height_px = 0;
};

// The image id of the graphics query, so its answer is told from any other.
inline constexpr int graphics_query_id = 31;

// The questions, in the order the terminal answers them: kitty's graphics query (a 1 x 1 image
// that is checked, never stored or shown; left out where asked), the cell size, the text area
// in pixels, and last the device attributes, which every terminal answers, so their answer
// says that all answers are in.
std::string graphics_questions(bool ask_kitty);

// What came while the answers were waited for that is no answer, for the key decoder.
struct OtherBytes {
  std::string bytes;  // keys typed meanwhile, in order
  // An answer cut short at the end is no key: it is left out of the bytes, and this says what
  // its rest looks like, for the decoder to drop when it comes.
  std::optional<AnswerRest> rest_due;
  bool operator==(const OtherBytes&) const = default;
};

// Picks the answers out of what the terminal sends, without I/O: bytes are fed as they come;
// anything that is no answer (keys typed meanwhile) is kept, in order, for the key decoder.
class AnswerReader {
 public:
  void feed(std::string_view bytes);
  // Whether the device attributes, the last answer, have come.
  bool complete() const { return answers_.attributes; }
  const TerminalAnswers& answers() const { return answers_; }
  // The bytes that were no answer, and whatever is held of a sequence cut short (unless it
  // is an answer's start); emptied.
  OtherBytes take_other_bytes();
  // Drops the bytes that were no answer, keeping any answer cut short: for answers picked out
  // of what the key decoder dropped, whose keys the decoder has read already.
  void forget_other_bytes() { other_.clear(); }

 private:
  // How many bytes at the front of pending_ make one piece; 0 while it is cut short.
  std::size_t take_piece();
  bool take_control_sequence(std::string_view sequence);
  bool take_graphics_answer(std::string_view payload);

  TerminalAnswers answers_;
  std::string pending_;
  std::string other_;
};

// The drawing for what the user chose and the terminal answered. Automatic takes kitty images
// before sixel ones (their colours are exact; sixel colours are percentages) and blocks where
// the terminal offers neither or gave no cell size; a protocol chosen by hand is used
// whatever the answers, on cells of 8 x 16 pixels when the terminal gave no size.
// window_cell: the cell size the window size gives (TIOCGWINSZ), 0 x 0 where it has none;
// it comes before the answers. A cell size outside the usable range is passed over; where the
// terminal gave only such, graphics screens are drawn in blocks, whatever was chosen.
TerminalGraphics choose_graphics(GraphicsChoice choice, const TerminalAnswers& answers,
                                 CellSize window_cell, int columns, int rows);

}  // namespace pc::terminal
