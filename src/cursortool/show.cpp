// qvcursor show: each file's name, its hot spot and picture, and what is wrong with it.
#include "cursor/dos_hot_spot.h"
#include "cursor/formats.h"
#include "cursortool/commands.h"
#include "cursortool/input.h"
#include "cursortool/messages.h"
#include "text/escape_control.h"

namespace cursortool {

Status show_files(const Options& options, Console& console) {
  Status status = Status::done;
  bool first = true;
  for (const std::string& name : options.files) {
    Input input = read_cursor_file(name, options, console.in);
    print_notes(input, console.err);
    if (!input.reading.ok()) {
      say(console.err, input.name + ": " + input.reading.error);
      status = Status::bad_input;
      continue;
    }
    console.out << (first ? "" : "\n") << text::escape_control(input.name) << ": "
                << (input.pair ? "X cursor pair" : cursor::format_title(*input.format)) << "\n";
    first = false;
    for (const std::string& warning : input.reading.warnings) {
      console.out << "warning: " << text::escape_control(warning) << "\n";
    }
    // What a DOS program's author should know before the driver gets the hot spot.
    for (const std::string& warning : cursor::dos_hot_spot_warnings(input.reading.shape.hot_spot)) {
      console.out << "warning: " << warning << "\n";
    }
    console.out << cursor::write_text(input.reading.shape, console.colour);
  }
  return status;
}

}  // namespace cursortool
