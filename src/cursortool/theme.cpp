// qvcursor theme DIR NAME=FILE...: a minimal X cursor theme, DIR/index.theme and one Xcursor
// file DIR/cursors/NAME each, which X programs load when DIR stands in ~/.icons (or a folder of
// XCURSOR_PATH) under the name XCURSOR_THEME gives; index.theme names the theme that gives the
// cursors it has not. With --aliases, the other names of a cursor are links to it; with
// --left-handed the shapes are mirrored, but for those their names keep; --preview draws them
// all on one sheet.
#include <algorithm>
#include <filesystem>
#include <set>

#include "cursor/transforms.h"
#include "cursortool/commands.h"
#include "cursortool/cursor_names.h"
#include "cursortool/files.h"
#include "cursortool/input.h"
#include "cursortool/messages.h"
#include "cursortool/output_files.h"
#include "cursortool/preview.h"
#include "cursortool/theme_cursors.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

// The theme's name, its picture in theme pickers (the arrow where the theme has it) and the theme
// that gives every cursor it has not.
std::string index_theme(const fs::path& folder, const std::vector<ThemeCursor>& cursors,
                        const Options& options) {
  // The folder's own name, however it is given ("." or "..", a link to it, a "/" after it).
  std::error_code error;
  fs::path real = fs::weakly_canonical(fs::absolute(folder, error), error);
  std::string name = (error ? folder.lexically_normal() : real).filename().string();
  if (name.empty() || name == "." || name == "..") {
    name = real.parent_path().filename().string();
  }
  std::string example = cursors.front().name;
  const CursorNames* arrow = names_row_of("left_ptr");
  for (const ThemeCursor& cursor : cursors) {
    if (names_row_of(cursor.name) == arrow && (options.aliases || cursor.name == "left_ptr")) {
      example = "left_ptr";
    }
  }
  return "[Icon Theme]\nName=" + name +
         "\nComment=Mouse cursors made with qvcursor\nExample=" + example +
         "\nInherits=" + options.inherits + "\n";
}

struct Link {
  fs::path path;
  std::string target;
};

// The other names of the cursors given, as links still to make: each name of a row of the table
// of names to the first of the row that is given (in the row's order), but for names given
// themselves and links that point at their cursor already.
std::vector<Link> aliases_of(const fs::path& cursors_folder,
                             const std::vector<ThemeCursor>& cursors) {
  std::set<std::string, std::less<>> given;
  for (const ThemeCursor& cursor : cursors) {
    given.insert(cursor.name);
  }
  std::vector<Link> links;
  for (const CursorNames& row : cursor_names()) {
    std::vector<std::string_view> names = names_of(row);
    auto target = std::find_if(names.begin(), names.end(),
                               [&](std::string_view name) { return given.contains(name); });
    if (target == names.end()) {
      continue;
    }
    for (std::string_view other : names) {
      fs::path link = cursors_folder / other;
      std::error_code error;
      if (!given.contains(other) &&
          !(fs::is_symlink(link, error) && fs::read_symlink(link, error) == *target)) {
        links.push_back({link, std::string(*target)});
      }
    }
  }
  return links;
}

// Each cursor read and written as an Xcursor file, its frames in turn where FILE is a list;
// false when one cannot be read (reported).
[[nodiscard]] bool xcursor_files(std::vector<ThemeCursor>& cursors, const Options& options,
                                 Console& console, std::vector<cursor::Bytes>& made) {
  for (ThemeCursor& cursor : cursors) {
    for (const std::string& file : frame_files(cursor.file)) {
      if (!read_frame(cursor, file, options, console)) {
        return false;
      }
    }
    cursor::Writing writing = cursor::write_xcursor_animation(
        cursor.frames, options.delay_ms, {.sizes = options.sizes, .inverted = options.inverted});
    for (const std::string& warning : writing.warnings) {
      say(console.err, cursor.name + ": warning: " + warning);
    }
    made.push_back(std::move(writing.bytes));
  }
  return true;
}

text::Parsed<cursor::Bytes> preview_of(const std::vector<ThemeCursor>& cursors,
                                       cursor::InvertedAs inverted) {
  std::vector<PreviewCursor> shown;
  shown.reserve(cursors.size());
  for (const ThemeCursor& cursor : cursors) {
    shown.push_back({cursor.name, cursor.frames.front()});
  }
  return preview_sheet(shown, inverted);
}

// The theme's files (index.theme only where there is none), the preview and the links, all or
// none; the error.
[[nodiscard]] std::string write_theme(const fs::path& folder,
                                      const std::vector<ThemeCursor>& cursors,
                                      const std::vector<cursor::Bytes>& made,
                                      const std::vector<Link>& links, const Options& options) {
  bool force = options.force;
  std::vector<OutputFile> files;
  files.reserve(cursors.size() + 2 + links.size());
  for (std::size_t i = 0; i < cursors.size(); ++i) {
    files.push_back({folder / "cursors" / cursors[i].name, &made[i]});
  }
  std::string index = index_theme(folder, cursors, options);
  cursor::Bytes index_bytes(index.begin(), index.end());
  std::error_code error;
  if (!fs::exists(fs::symlink_status(folder / "index.theme", error))) {
    files.push_back({folder / "index.theme", &index_bytes});
  }
  text::Parsed<cursor::Bytes> sheet{cursor::Bytes{}};
  if (!options.preview.empty()) {
    sheet = preview_of(cursors, options.inverted);
    if (!sheet.ok()) {
      return options.preview + ": " + sheet.error;
    }
    files.push_back({options.preview, &sheet.value});
  }
  for (const Link& link : links) {
    files.push_back({link.path, nullptr, link.target});
  }
  // Refused before the folder is made: a wrong call leaves nothing.
  if (std::string refused = check_outputs(files, force); !refused.empty()) {
    return refused;
  }
  fs::create_directories(folder / "cursors", error);
  if (error) {
    return (folder / "cursors").string() + ": " + error.message();
  }
  return write_all_or_nothing(files, force);
}

}  // namespace

Status make_theme(const Options& options, Console& console) {
  text::Parsed<std::vector<ThemeCursor>> arguments = read_cursor_arguments(options);
  if (!arguments.ok()) {
    say_usage(console.err, arguments.error);
    return Status::bad_usage;
  }
  std::vector<ThemeCursor>& cursors = arguments.value;
  std::vector<cursor::Bytes> made;
  if (!xcursor_files(cursors, options, console, made)) {
    return Status::bad_input;
  }
  fs::path folder = options.files[0];
  std::vector<Link> links =
      options.aliases ? aliases_of(folder / "cursors", cursors) : std::vector<Link>{};
  if (std::string failure = write_theme(folder, cursors, made, links, options); !failure.empty()) {
    say(console.err, failure);
    return Status::bad_input;
  }
  return Status::done;
}

}  // namespace cursortool
