// The cursors of a theme as the command line names them, each read with its frames.
#include "cursortool/theme_cursors.h"

#include <set>

#include "cursor/transforms.h"
#include "cursortool/cursor_names.h"
#include "cursortool/input.h"
#include "cursortool/messages.h"

namespace cursortool {
namespace {

// A cursor's name is a file name of the theme: letters, digits and "_-.+", never "." first.
bool is_cursor_name(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.front() != '-' && name.size() <= 255 &&
         name.find_first_not_of(
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-.+") ==
             std::string_view::npos;
}

}  // namespace

text::Parsed<std::vector<ThemeCursor>> read_cursor_arguments(const Options& options) {
  std::vector<ThemeCursor> cursors;
  std::set<std::string> names;
  for (std::size_t i = 1; i < options.files.size(); ++i) {
    const std::string& argument = options.files[i];
    std::size_t equals = argument.find('=');
    if (equals == std::string::npos || equals + 1 == argument.size()) {
      return text::Failure{"theme takes NAME=FILE after DIR, not '" + argument + "'"};
    }
    std::string name = argument.substr(0, equals);
    if (!is_cursor_name(name)) {
      return text::Failure{"'" + name + "' is no cursor name (letters, digits and _-.+)"};
    }
    if (!names.insert(name).second) {
      return text::Failure{"the cursor " + name + " is named twice"};
    }
    cursors.push_back({name, argument.substr(equals + 1), {}});
  }
  return cursors;
}

// The shape as the theme holds it: mirrored for the left hand, but for those whose names say
// which way they point or that they stand as they are.
cursor::Shape theme_shape(const std::string& name, const cursor::Shape& shape,
                          const Options& options) {
  const CursorNames* row = names_row_of(name);
  if (!options.left_handed || (row != nullptr && !row->mirrors)) {
    return shape;
  }
  return cursor::transformed(shape, {cursor::Move::flip_left_right}).picture;
}

// Reads one frame of a cursor into it; false when it cannot be read (reported).
bool read_frame(ThemeCursor& cursor, const std::string& file, const Options& options,
                Console& console) {
  Input input = read_cursor_file(file, options, console.in);
  print_notes(input, console.err);
  if (!input.reading.ok()) {
    say(console.err, input.name + ": " + input.reading.error);
    return false;
  }
  for (const std::string& warning : input.reading.warnings) {
    say(console.err, input.name + ": warning: " + warning);
  }
  cursor.frames.push_back(theme_shape(cursor.name, input.reading.shape, options));
  return true;
}

}  // namespace cursortool
