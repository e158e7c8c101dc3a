#include "cursor/picture.h"

#include <algorithm>
#include <array>
#include <optional>

namespace cursor {
namespace {

struct Colour {
  Pixel pixel = Pixel::screen;
  Rgba rgba;
};

constexpr std::array<Colour, 3> opaque_colours{{
    {Pixel::black, {0, 0, 0, 255}},
    {Pixel::white, {255, 255, 255, 255}},
    {Pixel::inverted,
     {static_cast<int>(inverted_colour_rgb >> 16U),
      static_cast<int>((inverted_colour_rgb >> 8U) & 0xFFU),
      static_cast<int>(inverted_colour_rgb & 0xFFU), 255}},
}};

int distance(const Rgba& a, const Rgba& b) {
  int red = a.red - b.red;
  int green = a.green - b.green;
  int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

std::string size_text(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// The first picture column (or row) of target column t, of a square of `side` pixels.
int block_start(int t, int side_of_square) {
  return t * side_of_square / side;
}

struct Block {
  int opaque = 0;
  int inverting = 0;
  int luminance_sum = 0;
  int all = 0;
  bool uniform = true;
};

Block block_at(const SampledPicture& picture, Point target, int square) {
  Block block;
  std::optional<Pixel> first;
  for (int y = block_start(target.y, square); y < block_start(target.y + 1, square); ++y) {
    for (int x = block_start(target.x, square); x < block_start(target.x + 1, square); ++x) {
      Sample sample;
      if (x < picture.width && y < picture.height) {
        sample = picture.at(x, y);
      }
      ++block.all;
      block.uniform = block.uniform && (!first || *first == sample.pixel);
      first = sample.pixel;
      if (sample.pixel == Pixel::screen) {
        continue;
      }
      ++block.opaque;
      if (sample.pixel == Pixel::inverted) {
        ++block.inverting;
      } else {
        block.luminance_sum += sample.luminance;
      }
    }
  }
  return block;
}

Pixel pixel_of(const Block& block) {
  if (2 * block.opaque <= block.all) {
    return Pixel::screen;
  }
  if (2 * block.inverting > block.opaque) {
    return Pixel::inverted;
  }
  int drawn = block.opaque - block.inverting;
  return 2 * block.luminance_sum >= 255 * drawn ? Pixel::white : Pixel::black;
}

// Every target pixel from its block; how many blocks were not of one kind of pixel.
int reduce(const SampledPicture& picture, Shape& shape) {
  int square = std::max(picture.width, picture.height);
  int mixed = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      Block block = block_at(picture, {x, y}, square);
      shape.put({x, y}, pixel_of(block));
      mixed += block.uniform ? 0 : 1;
    }
  }
  return mixed;
}

int reduced_coordinate(int value, int square) {
  if (value < 0 || value >= square) {
    return value < 0 ? value : side + (value - square);  // outside stays outside
  }
  return value * side / square;
}

void set_hot_spot(Point hot_spot, Reading& reading) {
  if (hot_spot.x < INT16_MIN || hot_spot.x > INT16_MAX || hot_spot.y < INT16_MIN ||
      hot_spot.y > INT16_MAX) {
    reading.error = "hot spot " + std::to_string(hot_spot.x) + "," + std::to_string(hot_spot.y) +
                    " beyond 16 bits";
    return;
  }
  reading.shape.hot_spot = {static_cast<std::int16_t>(hot_spot.x),
                            static_cast<std::int16_t>(hot_spot.y)};
}

void copy_exactly(const SampledPicture& picture, const PictureRule& rule, Reading& reading) {
  int approximate = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const Sample& sample = picture.at(x, y);
      reading.shape.put({x, y}, sample.pixel);
      approximate += sample.exact ? 0 : 1;
    }
  }
  if (approximate > 0) {
    reading.warnings.push_back(
        std::to_string(approximate) + " pixels of other colours taken as the nearest of " +
        (rule.magenta_inverts ? "transparent, black, white and magenta (inverted)"
                              : "transparent, black and white"));
  }
}

}  // namespace

Sample sample_of(const Rgba& rgba, bool magenta_inverts) {
  Sample sample;
  if (rgba.alpha < 128) {
    sample.exact = rgba.alpha == 0;
    return sample;
  }
  const Colour* nearest = &opaque_colours[0];
  for (const Colour& colour : opaque_colours) {
    if ((magenta_inverts || colour.pixel != Pixel::inverted) &&
        distance(rgba, colour.rgba) < distance(rgba, nearest->rgba)) {
      nearest = &colour;
    }
  }
  sample.pixel = nearest->pixel;
  sample.exact = rgba.alpha == 255 && distance(rgba, nearest->rgba) == 0;
  sample.luminance =
      static_cast<std::uint8_t>((299 * rgba.red + 587 * rgba.green + 114 * rgba.blue) / 1000);
  return sample;
}

std::string size_refused(int width, int height, const ReadOptions& options,
                         const PictureRule& rule) {
  int larger = std::max(width, height);
  bool usual_size = rule.reduces_32 && width == 32 && height == 32;
  if ((width == side && height == side) ||
      (larger > side && larger <= largest_side && std::min(width, height) > 0 &&
       (options.fit || usual_size))) {
    return {};
  }
  std::string error =
      std::string(rule.what) + " of " + size_text(width, height) + "; a cursor is 16 x 16";
  if (larger > side && larger <= largest_side && std::min(width, height) > 0) {
    error += " (--fit reduces it)";
  } else if (larger > largest_side) {
    error += ", and --fit reduces at most 256 x 256";
  }
  return error;
}

Reading shape_from_picture(const SampledPicture& picture, Point hot_spot,
                           const ReadOptions& options, const PictureRule& rule) {
  Reading reading;
  reading.error = size_refused(picture.width, picture.height, options, rule);
  if (!reading.ok()) {
    return reading;
  }
  if (picture.width == side && picture.height == side) {
    copy_exactly(picture, rule, reading);
    set_hot_spot(hot_spot, reading);
    return reading;
  }
  int larger = std::max(picture.width, picture.height);
  int mixed = reduce(picture, reading.shape);
  if (mixed > 0 && !options.fit) {
    reading.warnings.push_back(size_text(picture.width, picture.height) + " reduced to 16 x 16: " +
                               std::to_string(mixed) + " of its blocks were not of one colour");
  }
  set_hot_spot({reduced_coordinate(hot_spot.x, larger), reduced_coordinate(hot_spot.y, larger)},
               reading);
  return reading;
}

}  // namespace cursor
