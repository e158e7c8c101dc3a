#pragma once

#include <string>
#include <vector>

#include "cursor/shape.h"
#include "cursortool/options.h"
#include "cursortool/tool.h"
#include "text/parsed.h"

namespace cursortool {

struct ThemeCursor {
  std::string name;
  std::string file;
  std::vector<cursor::Shape> frames;  // as the theme holds them, once read
};

// NAME=FILE for every argument after DIR; an error for the first that is not.
text::Parsed<std::vector<ThemeCursor>> read_cursor_arguments(const Options& options);

// The shape as the theme holds it: mirrored for the left hand, but for those whose names say
// which way they point or that they stand as they are.
cursor::Shape theme_shape(const std::string& name, const cursor::Shape& shape,
                          const Options& options);

// Reads one frame of a cursor into it; false when it cannot be read (reported).
[[nodiscard]] bool read_frame(ThemeCursor& cursor, const std::string& file, const Options& options,
                              Console& console);

}  // namespace cursortool
