#include "cursortool/usage.h"

#include <algorithm>
#include <cctype>

#include "cursor/formats.h"
#include "cursortool/option_lists.h"

namespace cursortool {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// "c or h", "asm or inc": a format's name and its other extensions.
std::string names_of(const cursor::FormatInfo& info, const std::string& separator) {
  std::string names(info.name);
  for (std::string_view extension : info.extensions) {
    if (!same_ignoring_case(extension, info.name)) {
      names += separator;
      names += extension;
    }
  }
  return names;
}

// The formats as lines of the usage text, each no longer than a terminal's 80 columns.
std::string formats_paragraph() {
  std::string text;
  std::string line = "Formats:";
  for (const cursor::FormatInfo& info : cursor::formats()) {
    bool last = &info == &cursor::formats().back();
    std::string item =
        " " + names_of(info, " or ") + " (" + std::string(info.usage) + ")" + (last ? "." : ",");
    if (line.size() + item.size() > 79) {
      text += line + "\n";
      line = " " + item;
    } else {
      line += item;
    }
  }
  return text + line + "\n";
}

}  // namespace

std::string usage_text() {
  return R"(Usage: qvcursor show [options] FILE...
       qvcursor check [options] FILE...
       qvcursor convert INPUT OUTPUT [options]
       qvcursor convert --to FORMAT -o DIR [options] FILE...
       qvcursor theme DIR NAME=FILE... [--aliases] [--inherits NAME]
                      [--left-handed] [--preview FILE.png] [--sizes LIST]
                      [--force]
Shows and converts mouse cursor files (*.M, 68 bytes: the hot spot and two
16 x 16 masks). The input's format is found from its content, the output's from
its extension or --to. "-" is standard input or output.

)" + formats_paragraph() +
         R"(
Transforms, applied in the order given:
)" + option_help(OptionGroup::transform) +
         "Reading:\n" + option_help(OptionGroup::reading) + "Writing:\n" +
         option_help(OptionGroup::writing) +
         R"(check: how many pixels of each cursor stay visible over white, black and grey.
theme: DIR/index.theme and an X cursor DIR/cursors/NAME for each NAME=FILE
  (NAME=F1,F2,...: an animation);
)" + option_help(OptionGroup::theme) +
         R"(  --help, --version
Exit status: 0 done, 1 a bad input or a file that could not be written,
2 bad usage.
)";
}

std::string manual_formats() {
  std::string text;
  for (const cursor::FormatInfo& info : cursor::formats()) {
    std::string names = names_of(info, " \", \" ");
    text += ".TP\n";
    text += names == info.name ? ".B " + names + "\n" : ".BR " + names + "\n";
    text += std::string(info.manual) + "\n";
  }
  return text;
}

}  // namespace cursortool
