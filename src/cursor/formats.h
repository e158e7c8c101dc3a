#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/grid.h"
#include "cursor/shape.h"

namespace cursor {

// The file formats of a cursor. Readers take the file's bytes and never do I/O, so any bytes
// at all may be handed to them; they report a problem as a value and never throw.
enum class Format { record, xbm, png, text, c_source, assembler };

using Bytes = std::vector<std::uint8_t>;

// What a reader made of a file. `error` empty: `shape` holds the cursor. `exact` false: the
// shape could be read, but the file is not as it should be (a record of the wrong size); the
// warnings say how.
struct Reading {
  Shape shape;
  std::string error;
  std::vector<std::string> warnings;
  bool exact = true;

  bool ok() const { return error.empty(); }
};

// A written file (and the mask of an X cursor pair), with what could not be said in it.
struct Writing {
  Bytes bytes;
  Bytes mask_bytes;  // XBM only: NAME_mask.xbm
  std::vector<std::string> warnings;
  std::string error;

  bool ok() const { return error.empty(); }
};

struct WriteOptions {
  std::string name = "cursor";  // the C name in XBM, C and assembler files
  int scale = 1;                // PNG only: each pixel as scale x scale
};

// The format of a file's content: PNG by its signature; XBM, C, assembler and cursor text by
// what their text holds; a record otherwise.
Format detect_format(std::span<const std::uint8_t> bytes);
// A format's name as given to --to (M, xbm, png, txt, c, h, asm, inc), case ignored.
std::optional<Format> format_named(std::string_view name);
std::string_view format_title(Format format);

Reading read_cursor(std::span<const std::uint8_t> bytes);
Writing write_cursor(Format format, const Shape& shape, const WriteOptions& options);

// One format each.
Reading read_record_file(std::span<const std::uint8_t> bytes);
Bytes write_record_file(const Shape& shape);

// An X bitmap: its set bits and, when it names one, its hot spot.
struct Bitmap {
  Grid bits;
  std::optional<HotSpot> hot_spot;
};
struct BitmapReading {
  Bitmap bitmap;
  std::string error;
  bool ok() const { return error.empty(); }
};
BitmapReading read_xbm(std::span<const std::uint8_t> bytes);
// A single bitmap is the editor's grid: its set bits drawn white, outlined by the editor's
// rule.
Reading read_xbm_cursor(std::span<const std::uint8_t> bytes);
// An X cursor pair: shown where the mask is set, black where the source is set, white
// elsewhere; the hot spot from the source (else the mask).
Reading read_xbm_pair(std::span<const std::uint8_t> source, std::span<const std::uint8_t> mask);
Writing write_xbm_pair(const Shape& shape, std::string_view name);

// PNG: transparent, black, white, and magenta (#FF00FF) for inverted pixels.
inline constexpr std::uint32_t inverted_colour_rgb = 0xFF00FF;
Reading read_png(std::span<const std::uint8_t> bytes);
Writing write_png(const Shape& shape, int scale);

// The picture that `qvcursor show` prints, with the hot spot; read back exactly.
Reading read_text(std::span<const std::uint8_t> bytes);
std::string write_text(const Shape& shape, bool colour = false);

// Source for a DOS program: the 34 words the mouse driver takes, and the hot spot as values.
Reading read_c_source(std::span<const std::uint8_t> bytes);
std::string write_c_source(const Shape& shape, std::string_view name);
Reading read_assembler(std::span<const std::uint8_t> bytes);
std::string write_assembler(const Shape& shape, std::string_view name);

}  // namespace cursor
