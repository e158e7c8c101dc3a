// The cursor as text: the hot spot, then the 16 x 16 picture with row numbers and a column
// ruler, and a legend. Written by `show`, editable by hand, read back exactly.
#include <array>
#include <cstdint>
#include <ostream>

#include "cursor/formats.h"
#include "cursor/text_scan.h"
#include "text/parsed.h"
#include "text/trim.h"

namespace cursor {
namespace {

struct PixelLook {
  Pixel pixel = Pixel::screen;
  char glyph = '.';
  const char* colour = "";  // terminal colours around the glyph
};

constexpr std::array<PixelLook, 4> looks{{
    {Pixel::screen, '.', "\x1b[2m"},
    {Pixel::white, '*', "\x1b[30;107m"},
    {Pixel::black, '#', "\x1b[97;40m"},
    {Pixel::inverted, '~', "\x1b[30;105m"},
}};

constexpr std::string_view hot_spot_label = "hot spot:";
constexpr std::string_view legend_label = "legend:";

const PixelLook& look_of(Pixel pixel) {
  for (const PixelLook& look : looks) {
    if (look.pixel == pixel) {
      return look;
    }
  }
  return looks[0];
}

std::optional<Pixel> pixel_of(char glyph) {
  for (const PixelLook& look : looks) {
    if (look.glyph == glyph) {
      return look.pixel;
    }
  }
  return std::nullopt;
}

// "column C, row R (x X, y Y)": either pair alone, or both when they agree.
text::Parsed<HotSpot> read_hot_spot(std::string_view line) {
  std::optional<std::int64_t> column;
  std::optional<std::int64_t> row;
  std::optional<std::int64_t> x;
  std::optional<std::int64_t> y;
  auto tokens = tokens_of(line.substr(hot_spot_label.size()));
  for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
    auto value = number_of(tokens[i + 1]);
    std::optional<std::int64_t>* slot = tokens[i] == "column" ? &column
                                        : tokens[i] == "row"  ? &row
                                        : tokens[i] == "x"    ? &x
                                        : tokens[i] == "y"    ? &y
                                                              : nullptr;
    if (slot == nullptr || !value) {
      return text::Failure{"garbled hot spot " + quoted(line)};
    }
    *slot = value;
  }
  if (tokens.size() % 2 != 0 || (!column && !x) || (!row && !y)) {
    return text::Failure{"garbled hot spot " + quoted(line) + " (give column C, row R)"};
  }
  std::int64_t hot_x = x.value_or(column.value_or(1) - 1);
  std::int64_t hot_y = y.value_or(row.value_or(1) - 1);
  if ((column && *column - 1 != hot_x) || (row && *row - 1 != hot_y)) {
    return text::Failure{"the hot spot's column and row disagree with its x and y"};
  }
  if (hot_x < INT16_MIN || hot_x > INT16_MAX || hot_y < INT16_MIN || hot_y > INT16_MAX) {
    return text::Failure{"hot spot " + quoted(line) + " beyond 16 bits"};
  }
  return HotSpot{static_cast<std::int16_t>(hot_x), static_cast<std::int16_t>(hot_y)};
}

bool is_ruler(std::string_view line) {
  return line.find_first_not_of("0123456789") == std::string_view::npos;
}

// One picture row: "N  GLYPHS" or just the 16 glyphs.
[[nodiscard]] std::string read_row(std::string_view line, int y, Shape& shape) {
  auto parts = tokens_of(line);
  std::string_view glyphs = parts.empty() ? std::string_view{} : parts.back();
  if (parts.size() > 2 || glyphs.size() != side ||
      (parts.size() == 2 && number_of(parts[0]) != y + 1)) {
    return "row " + std::to_string(y + 1) + " garbled: " + quoted(line);
  }
  for (int x = 0; x < side; ++x) {
    auto pixel = pixel_of(glyphs[static_cast<std::size_t>(x)]);
    if (!pixel) {
      return "row " + std::to_string(y + 1) + ": " +
             quoted(glyphs.substr(static_cast<std::size_t>(x), 1)) + " is none of . * # ~";
    }
    shape.put({x, y}, *pixel);
  }
  return {};
}

[[nodiscard]] std::string read_lines(std::string_view text, Shape& shape) {
  bool have_hot_spot = false;
  int rows = 0;
  for (std::string_view raw : lines_of(text)) {
    std::string_view line = text::trim(raw, " \t");
    if (line.empty() || line.starts_with(legend_label) || is_ruler(line)) {
      continue;
    }
    std::string error;
    if (!have_hot_spot && !line.starts_with(hot_spot_label)) {
      continue;  // a title or a note above the picture, as show prints the file's name
    }
    if (line.starts_with(hot_spot_label)) {
      text::Parsed<HotSpot> hot_spot =
          have_hot_spot ? text::Parsed<HotSpot>(text::Failure{"two hot spot lines"})
                        : read_hot_spot(line);
      if (hot_spot.ok()) {
        shape.hot_spot = hot_spot.value;
      }
      error = hot_spot.error;
      have_hot_spot = true;
    } else if (rows < side) {
      error = read_row(line, rows++, shape);
    } else {
      error = "more than 16 rows: " + quoted(line);
    }
    if (!error.empty()) {
      return error;
    }
  }
  if (!have_hot_spot) {
    return "no \"hot spot:\" line";
  }
  if (rows < side) {
    return std::to_string(rows) + " picture rows; a cursor has 16";
  }
  return {};
}

}  // namespace

// Cursor text has a line that begins with "hot spot:" (the sources only name it in comments).
bool looks_like_cursor_text(std::span<const std::uint8_t> bytes) {
  for (std::string_view line : lines_of(as_text(bytes))) {
    if (text::trim(line, " \t").starts_with(hot_spot_label)) {
      return true;
    }
  }
  return false;
}

Reading read_text(std::span<const std::uint8_t> bytes, const ReadOptions& /*options*/) {
  Reading reading;
  reading.error = read_lines(as_text(bytes), reading.shape);
  return reading;
}

std::string write_text(const Shape& shape, bool colour) {
  std::string text = "hot spot: " + hot_spot_text(shape.hot_spot) + "\n";
  text += "    1234567890123456\n";
  for (int y = 0; y < side; ++y) {
    text += y + 1 < 10 ? " " : "";
    text += std::to_string(y + 1) + "  ";
    for (int x = 0; x < side; ++x) {
      const PixelLook& look = look_of(shape.at({x, y}));
      text += colour ? look.colour : "";
      text += look.glyph;
      text += colour ? "\x1b[0m" : "";
    }
    text += "\n";
  }
  text += "legend: . screen shows through, * white, # black, ~ inverted\n";
  return text;
}

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << "\n" << write_text(shape);
}

}  // namespace cursor
