#include "cursortool/input.h"

#include <algorithm>
#include <filesystem>

#include "cursortool/files.h"
#include "cursortool/messages.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

// The mask to read with an X bitmap: the one named, else the one beside it, if any.
std::string mask_of(const std::string& name, const Options& options, Input& input) {
  if (!options.mask.empty() || options.no_mask || name == "-" ||
      input.format != cursor::Format::xbm) {
    return options.mask;
  }
  std::string beside = mask_beside(name);
  std::error_code error;
  if (beside.empty() || !fs::is_regular_file(beside, error)) {
    return {};
  }
  input.notes.push_back("read with its mask " + beside + " (--no-mask reads it alone)");
  return beside;
}

// A DOS table of the masks alone, with no named hot spot: say what stands for it, unless
// --hot sets one.
void note_missing_hot_spot(const Options& options, Input& input) {
  bool hot_given = std::any_of(options.steps.begin(), options.steps.end(),
                               [](const Step& step) { return step.kind == Step::Kind::hot_spot; });
  if (input.reading.ok() && !input.reading.has_hot_spot && !hot_given) {
    input.notes.push_back("no hot spot in the file: column 1, row 1 (--hot COL,ROW sets one)");
  }
}

}  // namespace

void print_notes(const Input& input, std::ostream& err) {
  for (const std::string& note : input.notes) {
    say(err, input.name + ": " + note);
  }
}

std::string mask_beside(const std::string& name) {
  fs::path path(name);
  std::string extension = path.extension().string();
  if (extension.size() != 4 ||
      cursor::format_of_extension(extension.substr(1)) != cursor::Format::xbm) {
    return {};
  }
  return path.replace_filename(path.stem().string() + "_mask" + extension).string();
}

Input read_cursor_file(const std::string& name, const Options& options,
                       std::istream& standard_input) {
  Input input;
  input.name = name == "-" ? "standard input" : name;
  text::Parsed<cursor::Bytes> file = read_input(name, standard_input);
  if (!file.ok()) {
    input.reading.error = file.error;
    return input;
  }
  input.format = cursor::detect_format(file.value);
  std::string mask_name = mask_of(name, options, input);
  if (mask_name.empty()) {
    input.reading = cursor::read_cursor(file.value, options.read);
    note_missing_hot_spot(options, input);
    return input;
  }
  if (input.format != cursor::Format::xbm) {
    input.reading.error = "--mask goes with an X bitmap, and this is " +
                          (input.format ? "a " + std::string(cursor::format_title(*input.format))
                                        : std::string("not a cursor file"));
    return input;
  }
  text::Parsed<cursor::Bytes> mask = read_input(mask_name, standard_input);
  if (!mask.ok()) {
    input.reading.error = "mask " + mask_name + ": " + mask.error;
    return input;
  }
  input.pair = true;
  input.reading = cursor::read_xbm_pair(file.value, mask.value, options.read);
  if (!input.reading.ok() && input.reading.error.starts_with("mask: ")) {
    input.reading.error = "mask " + mask_name + input.reading.error.substr(4);
  }
  return input;
}

}  // namespace cursortool
