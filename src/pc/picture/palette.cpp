#include "pc/picture/palette.h"

#include <cstddef>

namespace pc::picture {
namespace {

constexpr Rgb black = 0x000000;
constexpr Rgb grey = 0xAAAAAA;
constexpr Rgb white = 0xFFFFFF;

constexpr Rgb rgb_of_levels(int red, int green, int blue) {
  return static_cast<Rgb>((red << 16) | (green << 8) | blue);
}

// The adapter's six-bit digital-to-analogue levels, 0 to 63, as eight-bit ones.
constexpr int eight_bit(int six_bit_level) {
  return (six_bit_level * 255 + 31) / 63;
}

// One ring of 24 hues: blue to magenta to red to yellow to green to cyan and back to blue, each
// step moving one of red, green or blue by a quarter between the low and the high level.
void add_hue_ring(std::array<Rgb, 256>& palette, std::size_t start, int low, int high) {
  // Steps 0..4 of a component between low and high.
  const auto level = [low, high](int step) { return eight_bit(low + (high - low) * step / 4); };
  // Red, green, blue steps of the 24 hues.
  constexpr std::array<std::array<int, 3>, 24> steps{{
      {0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3}, {4, 0, 2}, {4, 0, 1},
      {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0}, {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0},
      {0, 4, 0}, {0, 4, 1}, {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4},
  }};
  for (std::size_t hue = 0; hue < steps.size(); ++hue) {
    palette[start + hue] =
        rgb_of_levels(level(steps[hue][0]), level(steps[hue][1]), level(steps[hue][2]));
  }
}

std::array<Rgb, 256> make_default_vga_palette() {
  std::array<Rgb, 256> palette{};
  for (std::size_t colour = 0; colour < 16; ++colour) {
    palette[colour] = standard_colour(static_cast<int>(colour));
  }
  constexpr std::array<int, 16> grey_levels{0,  5,  8,  11, 14, 17, 20, 24,
                                            28, 32, 36, 40, 45, 50, 56, 63};
  for (std::size_t step = 0; step < grey_levels.size(); ++step) {
    const int level = eight_bit(grey_levels[step]);
    palette[16 + step] = rgb_of_levels(level, level, level);
  }
  // Three brightnesses (high level 63, 28, 16), each with a saturated, a paler and a palest
  // ring: the low level rises to about a half and then to about seven tenths of the high one.
  constexpr std::array<std::array<int, 3>, 3> lows{{{0, 31, 45}, {0, 14, 20}, {0, 8, 11}}};
  constexpr std::array<int, 3> highs{63, 28, 16};
  std::size_t start = 32;
  for (std::size_t brightness = 0; brightness < highs.size(); ++brightness) {
    for (const int low : lows[brightness]) {
      add_hue_ring(palette, start, low, highs[brightness]);
      start += 24;
    }
  }
  return palette;  // 248 to 255 stay black
}

}  // namespace

Rgb standard_colour(int colour) {
  const int index = colour & 15;
  if (index == 6) {
    return 0xAA5500;  // brown, not dark yellow
  }
  const int high = (index & 8) != 0 ? 0x55 : 0;
  const auto component = [&](int bit) { return (index & bit) != 0 ? 0xAA + high : high; };
  return rgb_of_levels(component(4), component(2), component(1));
}

const std::array<Rgb, 256>& default_vga_palette() {
  static const std::array<Rgb, 256> palette = make_default_vga_palette();
  return palette;
}

std::array<Rgb, 256> palette_of(const ModeInfo& mode, Adapter adapter) {
  std::array<Rgb, 256> palette{};
  if (mode.colours == 256) {
    return default_vga_palette();
  }
  for (std::size_t colour = 0; colour < palette.size(); ++colour) {
    const int number = static_cast<int>(colour);
    if (!mode.graphics && adapter == Adapter::hercules) {
      palette[colour] = (number & 15) == 0 ? black : ((number & 8) != 0 ? white : grey);
    } else if (mode.colours == 2) {
      palette[colour] = number != 0 ? white : black;
    } else if (mode.colours == 4) {
      constexpr std::array<Rgb, 4> cga{black, 0x55FFFF, 0xFF55FF, white};
      palette[colour] = cga[colour % 4];
    } else {
      palette[colour] = standard_colour(number);
    }
  }
  return palette;
}

}  // namespace pc::picture
