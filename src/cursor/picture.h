#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"
#include "cursor/pixel_index.h"
#include "cursor/shape.h"

namespace cursor {

// A picture of any size as a desktop format holds it (PNG, X bitmap, Windows cursor, Xcursor),
// each pixel already taken as the nearest of what a cursor pixel can do.
struct Sample {
  Pixel pixel = Pixel::screen;
  std::uint8_t luminance = 0;  // of the colour, for black or white when blocks are reduced
  bool exact = true;           // the colour was one of the cursor's own, not the nearest
};

struct SampledPicture {
  int width = 0;
  int height = 0;
  std::vector<Sample> samples;  // row by row, the top row first

  SampledPicture() = default;
  SampledPicture(int picture_width, int picture_height)
      : width(picture_width),
        height(picture_height),
        samples(static_cast<std::size_t>(picture_width) *
                static_cast<std::size_t>(picture_height)) {}
  Sample& at(int x, int y) { return samples[pixel_index(x, y, width)]; }
  const Sample& at(int x, int y) const { return samples[pixel_index(x, y, width)]; }
};

// A picture as a reader made it, with what the user should know of how (palette indexes past
// the palette); the error when there is none.
struct [[nodiscard]] PictureReading {
  SampledPicture picture;
  std::vector<std::string> warnings;
  std::string error;

  bool ok() const { return error.empty(); }
};

// The largest side --fit reduces.
inline constexpr int largest_side = 256;

struct Rgba {
  int red = 0;
  int green = 0;
  int blue = 0;
  int alpha = 0;
};

// A colour as a cursor pixel: transparent when less than half opaque, else the nearest of
// black and white, or of magenta too where magenta stands for an inverted pixel (PNG).
Sample sample_of(const Rgba& rgba, bool magenta_inverts);

// How a picture becomes a cursor.
struct PictureRule {
  std::string_view what;         // for messages: "PNG", "X bitmap", ...
  bool magenta_inverts = false;  // PNG's own rule
  bool reduces_32 = false;       // 32 x 32 is the format's usual size, reduced without --fit
};

// Why a picture of this size cannot be read (with these options); empty when it can. Readers
// ask before they decode, so a huge picture is never held.
[[nodiscard]] std::string size_refused(int width, int height, const ReadOptions& options,
                                       const PictureRule& rule);

// A PNG's pixels (its size checked first, so a huge one is never decoded, and no more of its
// data inflated than its rows need); the error when it cannot be read. PNGs stand alone and
// inside Windows cursors and icons.
PictureReading picture_of_png(std::span<const std::uint8_t> png, const ReadOptions& options,
                              const PictureRule& rule);

// The cursor of a picture: 16 x 16 as it is; a larger one (17 to 256 a side) reduced by the
// block rule when `fit` asks for it, or when the rule takes its size. Each target pixel comes
// from its block of the picture, taken as a square of its larger side (transparent where the
// picture is narrower): transparent when at most half of the block is opaque; inverted when more
// than half of its opaque pixels invert; else black or white by the mean luminance of the rest.
// The hot spot, in the picture's pixels, goes to the target pixel of its block.
Reading shape_from_picture(const SampledPicture& picture, Point hot_spot,
                           const ReadOptions& options, const PictureRule& rule);

}  // namespace cursor
