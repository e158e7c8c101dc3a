#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"
#include "cursor/transforms.h"
#include "text/parsed.h"

namespace cursortool {

// One step of a conversion, applied in the order given on the command line.
struct Step {
  enum class Kind { move, invert, hot_spot };
  Kind kind = Kind::move;
  cursor::Transform transform;  // move
  int column = 0;               // hot_spot: from 1
  int row = 0;
  std::string option;  // as typed, for messages
};

enum class Action { help, version, show, check, convert, theme };

struct Options {
  Action action = Action::help;
  // show, check: the files; convert: INPUT OUTPUT, or the inputs; theme: DIR, then NAME=FILE each
  std::vector<std::string> files;
  std::string mask;      // --mask: the mask of an X cursor pair
  bool no_mask = false;  // --no-mask: NAME.xbm alone, whatever stands beside it
  std::vector<Step> steps;
  std::optional<cursor::Format> to;
  std::string to_extension;  // the name given to --to, as the extension of files in -o DIR
  int scale = 1;
  std::optional<int> size;   // --size: of a Windows cursor written, of an Xcursor's image read
  cursor::ReadOptions read;  // --fit, --index, --size
  std::optional<cursor::SourceLayout> layout;  // --layout: of C, assembler, Pascal, BASIC out
  std::vector<int> sizes;  // --sizes: of the images of an Xcursor, Windows cursor or icon
  cursor::InvertedAs inverted = cursor::InvertedAs::outline;  // --inverted: in an Xcursor
  bool inverted_given = false;
  int delay_ms = 100;                // --delay: of each frame of an animated cursor
  bool aliases = false;              // theme: the other names of its cursors as links
  std::string inherits = "Adwaita";  // theme: the theme that gives the cursors it has not
  bool left_handed = false;          // theme: the shapes mirrored, but those the names keep
  std::string preview;               // theme: a PNG sheet of every cursor
  bool windows = false;              // theme: a Windows cursor scheme, not an X theme
  std::string output_folder;         // -o DIR: several inputs into a folder
  bool force = false;
};

// The options, or what is wrong with their usage.
text::Parsed<Options> parse_options(std::span<const std::string> arguments);

}  // namespace cursortool
