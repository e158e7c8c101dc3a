#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/grid.h"
#include "cursor/shape.h"
#include "text/parsed.h"

namespace cursor {

// The file formats of a cursor, one row each in the format table (format_table.cpp). Readers
// take the file's bytes and never do I/O, so any bytes at all may be handed to them; they
// report a problem as a value and never throw.
enum class Format {
  record,
  xbm,
  png,
  text,
  c_source,
  assembler,
  cur,
  ico,
  xcursor,
  pascal,
  basic,
  dos_program,
  ani
};

using Bytes = std::vector<std::uint8_t>;

// What a reader made of a file. `error` empty: `shape` holds the cursor. `exact` false: the
// shape could be read, but the file is not as it should be (a record of the wrong size); the
// warnings say how.
struct [[nodiscard]] Reading {
  Shape shape;
  std::string error;
  std::vector<std::string> warnings;
  bool exact = true;
  bool has_hot_spot = true;  // false: the file holds none, and column 1, row 1 stands for it

  bool ok() const { return error.empty(); }
};

// A written file (and the mask of an X cursor pair), with what could not be said in it.
struct [[nodiscard]] Writing {
  Bytes bytes;
  Bytes mask_bytes;  // XBM only: NAME_mask.xbm
  std::vector<std::string> warnings;
  std::string error;

  bool ok() const { return error.empty(); }
};

struct ReadOptions {
  bool fit = false;            // pictures of 17 to 256 pixels a side reduced to 16 x 16
  std::optional<int> index{};  // Windows cursors and icons: the image to take, from 1
  std::optional<int> size{};   // Xcursor: the nominal size to take
};

// How DOS source holds a cursor: the 34 words of the record (hot spot first), or the 32 words
// the define-graphics-cursor service takes at ES:DX with the hot spot as two named values.
enum class SourceLayout { record, driver };

// How a desktop format draws an inverted pixel, which it cannot hold: black, white, or black
// with a white rim where it borders see-through pixels, so that it shows on dark and light
// screens alike.
enum class InvertedAs { black, white, outline };

struct WriteOptions {
  std::string name = "cursor";  // the C name in XBM, C and assembler files
  int scale = 1;                // PNG only: each pixel as scale x scale
  std::optional<int> size{};    // Windows cursors and icons: one image, 16 or 32 pixels a side
  std::vector<int> sizes{};     // Xcursor, Windows: the images' sizes (empty: the format's own)
  InvertedAs inverted = InvertedAs::outline;   // Xcursor
  SourceLayout layout = SourceLayout::record;  // C, assembler, Pascal and BASIC
};

// The sizes written when none are asked for.
inline constexpr std::array<int, 5> xcursor_sizes{16, 24, 32, 48, 64};
inline constexpr std::array<int, 3> windows_sizes{16, 32, 48};

using Reader = Reading (*)(std::span<const std::uint8_t> bytes, const ReadOptions& options);
using Writer = Writing (*)(const Shape& shape, const WriteOptions& options);
// Whether a file's content is in the format: its magic bytes are already checked.
using Claim = bool (*)(std::span<const std::uint8_t> bytes);

// How a format is told from the file's content, in this order: its magic bytes (and what must
// follow them), then what its text holds (a file without control characters), then, for the
// record alone, the file's size: 68 bytes, or longer with a first 68 that are no text.
enum class Detection { by_magic, by_text, by_size };

// What a format keeps of the hot spot: any value of the record's, one inside the picture (one
// outside is put on the nearest pixel), or none at all.
enum class HotSpotKept { any, inside, none };

// One row of the format table: a new format is a row and its reader and writer.
struct FormatInfo {
  Format format = Format::record;
  std::string_view name{};                         // as --to takes it
  std::span<const std::string_view> extensions{};  // lower case, without the dot
  std::string_view title{};                        // what `show` calls it
  Detection detection = Detection::by_text;
  std::string_view magic{};  // the bytes a file starts with (by_magic)
  Claim claims = nullptr;    // the rest of the test
  Reader read = nullptr;
  Writer write = nullptr;
  bool keeps_inverted = true;      // an inverted pixel reads back inverted, not black
  bool outlines_inverted = false;  // ... but black with a white rim (see InvertedAs::outline)
  HotSpotKept keeps_hot_spot = HotSpotKept::any;
  std::string_view usage{};   // a few words for the usage text
  std::string_view manual{};  // a paragraph for the manual page
};

// Every format, in the order the usage text and the manual list them.
std::span<const FormatInfo> formats();
const FormatInfo& format_info(Format format);

// The cursor as a file of the format gives it back: the same, but for what the format's row
// says it cannot keep.
Shape kept_by(Format format, const Shape& shape);

// The format of a file's content; nothing when no format takes it.
[[nodiscard]] std::optional<Format> detect_format(std::span<const std::uint8_t> bytes);
// A format by its name or one of its extensions (M, xbm, png, txt, c, h, ...), case ignored.
[[nodiscard]] std::optional<Format> format_named(std::string_view name);
// Only the extensions: "h" but not a name that no file ends with.
[[nodiscard]] std::optional<Format> format_of_extension(std::string_view extension);
std::string_view format_title(Format format);
// "M, xbm, png, ... or inc": every name and extension --to takes.
std::string format_names_text();

// The detected format's reader; "not a cursor file" when no format takes the bytes.
Reading read_cursor(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
Writing write_cursor(Format format, const Shape& shape, const WriteOptions& options);

// One format each.
Reading read_record_file(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
[[nodiscard]] Bytes write_record_file(const Shape& shape);

// An X bitmap: its set bits and, when it names one, its hot spot.
struct Bitmap {
  Grid bits;
  std::optional<HotSpot> hot_spot;
};
text::Parsed<Bitmap> read_xbm(std::span<const std::uint8_t> bytes);
// A single bitmap is the editor's grid: its set bits drawn white, outlined by the editor's
// rule.
Reading read_xbm_cursor(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
// An X cursor pair: shown where the mask is set, black where the source is set, white
// elsewhere; the hot spot from the source (else the mask).
Reading read_xbm_pair(std::span<const std::uint8_t> source, std::span<const std::uint8_t> mask,
                      const ReadOptions& options = {});
Writing write_xbm_pair(const Shape& shape, std::string_view name);

// PNG: transparent, black, white, and magenta (#FF00FF) for inverted pixels.
inline constexpr std::uint32_t inverted_colour_rgb = 0xFF00FF;
Reading read_png(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
Writing write_png(const Shape& shape, int scale);

// The picture that `qvcursor show` prints, with the hot spot; read back exactly.
Reading read_text(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
[[nodiscard]] std::string write_text(const Shape& shape, bool colour = false);

// Source for a DOS program: the words the mouse driver takes, and the hot spot as values.
// Read: the tables each language holds (see dos_tables.h).
Reading read_c_source(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
[[nodiscard]] std::string write_c_source(const Shape& shape, std::string_view name,
                                         SourceLayout layout = SourceLayout::record);
Reading read_assembler(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
[[nodiscard]] std::string write_assembler(const Shape& shape, std::string_view name,
                                          SourceLayout layout = SourceLayout::record);
Reading read_pascal(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
[[nodiscard]] std::string write_pascal(const Shape& shape, std::string_view name,
                                       SourceLayout layout);
Reading read_basic(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
[[nodiscard]] std::string write_basic(const Shape& shape, std::string_view name,
                                      SourceLayout layout);

// Windows cursors (.cur) and icons (.ico).
Reading read_windows_cursor(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
Writing write_windows_cursor(const Shape& shape, const WriteOptions& options);
Reading read_windows_icon(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
Writing write_windows_icon(const Shape& shape, const WriteOptions& options);

// Xcursor files, as X cursor themes hold them.
Reading read_xcursor(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
Writing write_xcursor(const Shape& shape, const WriteOptions& options);
// An animated pointer: the frames shown in turn, each for delay_ms (at least one frame).
Writing write_xcursor_animation(std::span<const Shape> frames, int delay_ms,
                                const WriteOptions& options);

// Windows animated cursors (.ani): read as a cursor, the first step's frame.
Reading read_ani(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
// Every step's frame in order and the time it shows, in milliseconds.
struct [[nodiscard]] AniReading {
  std::vector<Shape> frames;
  std::vector<int> delays_ms;
  std::vector<std::string> warnings;
  std::string error;
  bool ok() const { return error.empty(); }
};
AniReading read_ani_frames(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
// The frames as Windows cursors (of the sizes of WriteOptions), a step each, each for delay_ms.
Writing write_ani(std::span<const Shape> frames, int delay_ms, const WriteOptions& options);

// The DOS test program (dos_program.h): a .COM file that shows the cursor on the PC's mouse
// driver in each screen mode.
Reading read_dos_program(std::span<const std::uint8_t> bytes, const ReadOptions& options = {});
Writing write_dos_program(const Shape& shape, const WriteOptions& options);
bool looks_like_dos_program(std::span<const std::uint8_t> bytes);

// What detection looks for in the record and the text formats.
bool has_record_size(std::span<const std::uint8_t> bytes);
// What a file is when its first bytes are another kind of file's (a BMP or other picture, an
// animated cursor, gzip, ZIP, a program) or a Windows cursor's or icon's that no reader takes:
// such a file is no record unless it is 68 bytes long.
[[nodiscard]] std::optional<std::string> other_kind_of_file(std::span<const std::uint8_t> bytes);
bool looks_like_xbm(std::span<const std::uint8_t> bytes);
bool looks_like_cursor_text(std::span<const std::uint8_t> bytes);
bool looks_like_c_source(std::span<const std::uint8_t> bytes);
bool looks_like_assembler(std::span<const std::uint8_t> bytes);
bool looks_like_pascal(std::span<const std::uint8_t> bytes);
bool looks_like_basic(std::span<const std::uint8_t> bytes);
bool looks_like_windows_cursor(std::span<const std::uint8_t> bytes);
bool looks_like_windows_icon(std::span<const std::uint8_t> bytes);
bool looks_like_ani(std::span<const std::uint8_t> bytes);

}  // namespace cursor
