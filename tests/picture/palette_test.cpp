/*
 * Looks up single colours in the palette that palette_of builds for a screen mode and an adapter,
 * and compares them with fixed RGB values. Both inputs matter, since the same colour number stands
 * for different colours from mode to mode and from adapter to adapter. Each table row becomes one
 * test named after its entry.
 */
#include "pc/picture/palette.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::picture::Rgb;

// One palette lookup and its answer. The expected value is written 0xRRGGBB, so 0xAA5500 is red
// AA, green 55 and blue 00.
struct PaletteEntry {
  std::string name;
  int screen_mode = 0;
  pc::Adapter adapter = pc::Adapter::vga;
  int colour = 0;
  Rgb expected = 0;
};

// gtest finds this overload through the argument's namespace and prints the name in failure
// messages instead of the raw bytes.
void PrintTo(const PaletteEntry& c, std::ostream* out) {
  *out << c.name;
}

class ModePalette : public testing::TestWithParam<PaletteEntry> {};

TEST_P(ModePalette, ShowsTheColourOfItsMonitor) {
  const PaletteEntry& c = GetParam();
  // The result of find_mode is dereferenced unchecked, so a new entry must use a screen mode that
  // it knows.
  const auto palette = pc::picture::palette_of(*pc::find_mode(c.screen_mode), c.adapter);
  EXPECT_EQ(palette.at(static_cast<std::size_t>(c.colour)), c.expected);
}

// Colour 1 is blue in mode 0 on VGA, cyan in mode 1 and white in mode 2. Hercules text gives grey
// for colour 2 and white for 14. In mode 13 the entries sample 16 to 31 at both ends, from black
// to white, then every fourth colour from 32 to 56, and 248 and 255 as black. The names become
// test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Entries, ModePalette,
    testing::Values(PaletteEntry{"TextBlack", 0, pc::Adapter::vga, 0, 0x000000},
                    PaletteEntry{"TextBlue", 0, pc::Adapter::vga, 1, 0x0000AA},
                    PaletteEntry{"TextBrown", 0, pc::Adapter::ega, 6, 0xAA5500},
                    PaletteEntry{"TextGrey", 0, pc::Adapter::cga, 7, 0xAAAAAA},
                    PaletteEntry{"TextDarkGrey", 0, pc::Adapter::vga, 8, 0x555555},
                    PaletteEntry{"TextYellow", 0, pc::Adapter::vga, 14, 0xFFFF55},
                    PaletteEntry{"TextWhite", 0, pc::Adapter::vga, 15, 0xFFFFFF},
                    PaletteEntry{"HerculesTextNormal", 0, pc::Adapter::hercules, 2, 0xAAAAAA},
                    PaletteEntry{"HerculesTextBright", 0, pc::Adapter::hercules, 14, 0xFFFFFF},
                    PaletteEntry{"CgaFourColourCyan", 1, pc::Adapter::cga, 1, 0x55FFFF},
                    PaletteEntry{"CgaFourColourMagenta", 1, pc::Adapter::cga, 2, 0xFF55FF},
                    PaletteEntry{"CgaFourColourWhite", 1, pc::Adapter::cga, 3, 0xFFFFFF},
                    PaletteEntry{"TwoColourLit", 2, pc::Adapter::cga, 1, 0xFFFFFF},
                    PaletteEntry{"HerculesGraphicsLit", 3, pc::Adapter::hercules, 1, 0xFFFFFF},
                    PaletteEntry{"SixteenColourLightRed", 12, pc::Adapter::vga, 12, 0xFF5555},
                    PaletteEntry{"Vga256StandardCyan", 13, pc::Adapter::vga, 3, 0x00AAAA},
                    PaletteEntry{"Vga256FirstGreyIsBlack", 13, pc::Adapter::vga, 16, 0x000000},
                    PaletteEntry{"Vga256LastGreyIsWhite", 13, pc::Adapter::vga, 31, 0xFFFFFF},
                    PaletteEntry{"Vga256Blue", 13, pc::Adapter::vga, 32, 0x0000FF},
                    PaletteEntry{"Vga256Magenta", 13, pc::Adapter::vga, 36, 0xFF00FF},
                    PaletteEntry{"Vga256Red", 13, pc::Adapter::vga, 40, 0xFF0000},
                    PaletteEntry{"Vga256Yellow", 13, pc::Adapter::vga, 44, 0xFFFF00},
                    PaletteEntry{"Vga256Green", 13, pc::Adapter::vga, 48, 0x00FF00},
                    PaletteEntry{"Vga256Cyan", 13, pc::Adapter::vga, 52, 0x00FFFF},
                    PaletteEntry{"Vga256PaleBlue", 13, pc::Adapter::vga, 56, 0x7D7DFF},
                    PaletteEntry{"Vga256DarkBlue", 13, pc::Adapter::vga, 104, 0x000071},
                    PaletteEntry{"Vga256DimmestRingEndsCyanBlue", 13, pc::Adapter::vga, 247,
                                 0x2D3141},
                    PaletteEntry{"Vga256TailIsBlack", 13, pc::Adapter::vga, 248, 0x000000},
                    PaletteEntry{"Vga256LastIsBlack", 13, pc::Adapter::vga, 255, 0x000000}),
    [](const testing::TestParamInfo<PaletteEntry>& info) { return info.param.name; });

}  // namespace
