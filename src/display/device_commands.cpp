// MOUSE, COLOR and MODE: the pointer, the colours and the screen mode.
#include "display/command_text.h"
#include "display/interpreter.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace display {

namespace {
// The refusal text in MODE spells this limit out as well, so the two must change together.
constexpr int highest_bios_mode = 19;
}

// The pointer lives in the machine's mouse; the front ends draw it over the screen.
Answer Interpreter::mouse(std::string_view arguments) {
  pc::Mouse& pointer = machine_.mouse;
  const std::string_view argument = text::trim(arguments);
  const std::string word = upper_text(argument);
  if (word == "Y" || word == "YES" || word == "N" || word == "NO") {
    pointer.show(word.front() == 'Y');
    return Answer::done(pointer.shown() ? "1" : "0", 'M');
  }
  if (word == "?") {
    return Answer::done((pointer.shown() ? "ON " : "OFF ") +
                        std::to_string(pointer.shape().hot_spot_x) + "," +
                        std::to_string(pointer.shape().hot_spot_y) + " " + pointer_file_);
  }
  // The prefix is tested on the upper-cased copy, but the path is cut from the original argument,
  // so its letter case reaches the file system unchanged.
  if (!word.starts_with("C=")) {
    return refuse(Refusal::bad_arguments, "expected MOUSE,Y / MOUSE,N / MOUSE,C=file / MOUSE,?");
  }
  const std::string_view path = text::trim(argument.substr(2));
  std::vector<std::uint8_t> content;
  const int error = machine_.dos.read_whole_file(path, cursor_record_bytes, content);
  if (error != 0) {
    return refuse(Refusal::cursor_file, "cannot read cursor file " + std::string(path) +
                                            " (error " + std::to_string(error) + ")");
  }
  const std::optional<pc::PointerShape> shape = pointer_from_record(content);
  if (!shape) {
    return refuse(Refusal::cursor_file, "cursor file " + std::string(path) + " holds " +
                                            std::to_string(content.size()) +
                                            " bytes; a cursor file holds 68");
  }
  // The pointer changes only after the file has been read and its record accepted. A refused file
  // therefore leaves the old shape, visibility and file name in place, and MOUSE,? still reports
  // them together.
  pointer.set_shape(*shape);
  pointer.show(true);
  pointer_file_ = path;
  return Answer::done("1", 'M');
}

Answer Interpreter::colour(std::string_view arguments) {
  const std::string word = upper_text(text::trim(arguments));
  // COLOR without an argument counts as N.
  if (word == "N" || word.empty()) {
    colours_ = normal_colours();
  } else if (word == "M") {
    colours_ = monochrome_colours();
  } else {
    return refuse(Refusal::bad_arguments, "COLOR takes N (normal) or M (monochrome)");
  }
  // Cells already on the screen keep the attribute they were drawn with, so the new colours need a
  // redraw.
  redraw();
  return Answer::done();
}

Answer Interpreter::mode(std::string_view arguments) {
  // The whole argument must be a number: " 5" is accepted, while "12abc" and an empty argument are
  // refused. The stored mode stays as it was on a refusal.
  const std::optional<int> mode = parse_integer(arguments);
  if (!mode || *mode < 0 || *mode > highest_bios_mode) {
    return refuse(Refusal::bad_arguments, "MODE takes a video mode from 0 to 19");
  }
  bios_mode_ = *mode;
  redraw();
  return Answer::done();
}

}  // namespace display
