// qvcursor check: how much of each cursor stays visible over white, black and mid-grey screens,
// and a warning where it all but disappears.
#include "cursor/visibility.h"
#include "cursortool/commands.h"
#include "cursortool/input.h"
#include "cursortool/messages.h"

namespace cursortool {
namespace {

void report(const std::string& name, const cursor::Shape& shape, std::ostream& out) {
  cursor::Visibility visibility = cursor::visibility_of(shape);
  out << name << ": " << visibility.drawn << " pixels drawn; visible over";
  for (std::size_t i = 0; i < cursor::check_backgrounds.size(); ++i) {
    out << (i == 0 ? " " : ", ") << cursor::check_backgrounds.at(i).name << " "
        << visibility.visible.at(i);
  }
  out << "\n";
  if (visibility.drawn == 0) {
    out << "warning: the cursor draws no pixel: it cannot be seen at all\n";
    return;
  }
  for (std::size_t i = 0; i < cursor::check_backgrounds.size(); ++i) {
    if (cursor::all_but_disappears(visibility, i)) {
      const cursor::Background& background = cursor::check_backgrounds.at(i);
      out << "warning: over " << background.name << " (" << background.grey << ", "
          << background.grey << ", " << background.grey << ") only " << visibility.visible.at(i)
          << " of its " << visibility.drawn << " pixels stay visible\n";
    }
  }
}

}  // namespace

Status check_files(const Options& options, Console& console) {
  Status status = Status::done;
  for (const std::string& name : options.files) {
    Input input = read_cursor_file(name, options, console.in);
    print_notes(input, console.err);
    if (!input.reading.ok()) {
      say(console.err, input.name + ": " + input.reading.error);
      status = Status::bad_input;
      continue;
    }
    report(input.name, input.reading.shape, console.out);
  }
  return status;
}

}  // namespace cursortool
