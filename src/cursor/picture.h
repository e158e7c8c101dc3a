#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"
#include "cursor/shape.h"

namespace cursor {

// A picture of any size as a desktop format holds it (PNG, X bitmap, Windows cursor, Xcursor),
// each pixel already taken as the nearest of what a cursor pixel can do.
struct Sample {
  Pixel pixel = Pixel::screen;
  std::uint8_t luminance = 0;  // of the colour, for black or white when blocks are reduced
  bool exact = true;           // the colour was one of the cursor's own, not the nearest
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Sample> samples;  // row by row, the top row first

  Picture() = default;
  Picture(int picture_width, int picture_height)
      : width(picture_width),
        height(picture_height),
        samples(static_cast<std::size_t>(picture_width) *
                static_cast<std::size_t>(picture_height)) {}
  Sample& at(int x, int y) {
    return samples[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
  const Sample& at(int x, int y) const {
    return samples[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
  }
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

// Why a picture of this size cannot be read (with these options), if it cannot: readers ask
// before they decode, so a huge picture is never held.
std::optional<std::string> size_refused(int width, int height, const ReadOptions& options,
                                        const PictureRule& rule);

// The cursor of a picture: 16 x 16 as it is; a larger one (17 to 256 a side) reduced by the
// block rule when `fit` asks for it, or when the rule takes its size. Each target pixel comes
// from its block of the picture, taken as a square of its larger side (transparent where the
// picture is narrower): transparent when at most half of the block is opaque; inverted when more
// than half of its opaque pixels invert; else black or white by the mean luminance of the rest.
// The hot spot, in the picture's pixels, goes to the target pixel of its block.
// A PNG's pixels (its size checked first, so a huge one is never decoded, and no more of its
// data inflated than its rows need); the error when it cannot be read. PNGs stand alone and
// inside Windows cursors and icons.
std::string picture_of_png(std::span<const std::uint8_t> png, const ReadOptions& options,
                           const PictureRule& rule, Picture& picture,
                           std::vector<std::string>& warnings);

Reading shape_from_picture(const Picture& picture, Point hot_spot, const ReadOptions& options,
                           const PictureRule& rule);

}  // namespace cursor
