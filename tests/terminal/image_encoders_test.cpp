// The sixel and kitty encoders against decoders of their own: libsixel's sixel2png for sixel,
// the test's reader of the kitty protocol for kitty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/terminal/kitty_encoder.h"
#include "pc/terminal/sixel_encoder.h"
#include "terminal/image_terminal.h"

namespace pc::terminal {
namespace {

struct ImageCase {
  const char* what;
  int width;
  int height;
  int colours;
  int (*colour_at)(int x, int y);  // a colour number below `colours`
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const ImageCase& c, std::ostream* out) {
  *out << c.what;
}

IndexedImage image_of(const ImageCase& c) {
  IndexedImage image;
  image.width_px = c.width;
  image.height_px = c.height;
  for (int number = 0; number < c.colours; ++number) {
    // Levels that sixel's percentages carry exactly and ones they do not (0x55, 0xAA).
    const auto level = [&](int shift) {
      return static_cast<picture::Rgb>((number * 37 + shift * 11) % 256);
    };
    image.colours.push_back((level(0) << 16U) | (level(1) << 8U) | level(2));
  }
  image.colours[0] = 0x55AAFF;
  for (int y = 0; y < c.height; ++y) {
    for (int x = 0; x < c.width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(c.colour_at(x, y)));
    }
  }
  return image;
}

const std::vector<ImageCase> image_cases{
    {"one pixel", 1, 1, 1, [](int, int) { return 0; }},
    {"a height that is no multiple of six", 7, 13, 3, [](int x, int y) { return (x + y) % 3; }},
    {"a long run and short ones", 300, 6, 2, [](int x, int) { return x < 290 ? 0 : x % 2; }},
    {"a colour that starts late in a band", 40, 12, 2,
     [](int x, int y) { return x > 30 && y % 6 == 5 ? 1 : 0; }},
    {"many colours", 64, 20, 40, [](int x, int y) { return (x / 2 + y * 3) % 40; }},
    {"all 256", 256, 8, 256, [](int x, int) { return x; }},
};

class Encoders : public testing::TestWithParam<ImageCase> {};

TEST_P(Encoders, SixelDecodesToTheImage) {
  if (!ImageTerminal::can_decode_sixel()) {
    GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
  }
  const IndexedImage image = image_of(GetParam());
  std::string bytes = "\x1b[3;2H";  // the image's top left at cell 3,2
  append_sixel(bytes, image);
  ImageTerminal terminal(10, 40, 8, 16);
  terminal.feed(bytes);
  ASSERT_EQ(terminal.fault(), "");
  EXPECT_EQ(terminal.sixels(), 1);
  for (int y = 0; y < image.height_px; ++y) {
    for (int x = 0; x < image.width_px; ++x) {
      const picture::Rgb colour = image.colours[image.pixels[image.index(x, y)]];
      ASSERT_EQ(terminal.at(8 + x, 32 + y), ImageTerminal::through_percent(colour))
          << x << "," << y;
    }
  }
  EXPECT_EQ(terminal.at(7, 32), ImageTerminal::unpainted);
}

TEST_P(Encoders, KittyDecodesToTheImage) {
  const IndexedImage image = image_of(GetParam());
  std::string bytes = "\x1b[3;2H";
  append_kitty_image(bytes, 77, image);
  ImageTerminal terminal(10, 40, 8, 16);
  terminal.feed(bytes);
  ASSERT_EQ(terminal.fault(), "");
  EXPECT_EQ(terminal.kitty_images(), 1);
  for (int y = 0; y < image.height_px; ++y) {
    for (int x = 0; x < image.width_px; ++x) {
      ASSERT_EQ(terminal.at(8 + x, 32 + y), image.colours[image.pixels[image.index(x, y)]])
          << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Images, Encoders, testing::ValuesIn(image_cases));

// One encoder serves a run's images one after another, each packed as by an encoder of its own
// and shown with its own pixels.
TEST(Encoders, OneKittyEncoderPacksEachImageAfresh) {
  KittyEncoder encoder;
  for (int round = 0; round < 2; ++round) {
    for (const ImageCase& c : image_cases) {
      const IndexedImage image = image_of(c);
      std::string alone;
      append_kitty_image(alone, 9, image);
      std::string after_others;
      encoder.append_image(after_others, KittyPlace{9}, image);
      EXPECT_EQ(after_others, alone) << c.what;
      EXPECT_NE(after_others.find("o=z,"), std::string::npos) << c.what;
    }
  }
}

// A piece of a picture shown larger (each pixel 3 x 2 here), from any terminal pixel: the
// image is the picture's pixels there, the first and last columns cut through, and the zlib
// stream's checksum (made from the rows without reading the copied ones again) is zlib's own.
TEST(Encoders, KittyAreaIsThePicturesPixelsThere) {
  picture::Picture picture;
  picture.width_px = 40;
  picture.height_px = 12;
  for (int at = 0; at < 40 * 12; ++at) {
    picture.pixels.push_back(
        static_cast<picture::Rgb>((at % 7 < 3 ? 0x55AAFF : 0x102030) + at / 40 * 0x010101));
  }
  const PixelRepeat repeat{3, 2};
  struct AreaCase {
    const char* what;
    picture::PixelArea area;  // terminal pixels
  };
  const std::vector<AreaCase> areas{
      {"all of it", {0, 0, 120, 24}},
      {"from inside a pixel to inside another", {4, 3, 77, 17}},
      {"one pixel", {7, 5, 1, 1}},
      {"one row", {2, 9, 100, 1}},
  };
  KittyEncoder encoder;
  for (const AreaCase& c : areas) {
    SCOPED_TRACE(c.what);
    std::string bytes = "[2;3H";
    encoder.append_area(bytes, KittyPlace{40, 5, 7}, picture, repeat, c.area, KittyPacking::fast);
    ImageTerminal terminal(10, 40, 8, 16);
    terminal.feed(bytes);
    ASSERT_EQ(terminal.fault(), "");
    ASSERT_EQ(terminal.kitty_painted().size(), 1U);
    const ImageTerminal::KittyImage& image = terminal.kitty_painted()[0];
    EXPECT_EQ(image.left_px, 2 * 8 + 5);
    EXPECT_EQ(image.top_px, 16 + 7);
    ASSERT_EQ(image.pixels.width_px, c.area.width_px);
    ASSERT_EQ(image.pixels.height_px, c.area.height_px);
    for (int y = 0; y < c.area.height_px; ++y) {
      for (int x = 0; x < c.area.width_px; ++x) {
        ASSERT_EQ(image.pixels.at(x, y),
                  picture.at((c.area.left_px + x) / 3, (c.area.top_px + y) / 2))
            << x << "," << y;
      }
    }
  }
}

// Sixel colour registers are percentages: 0x55 and 0xAA are as near as they come.
TEST(Encoders, SixelPercentagesRoundToTheNearest) {
  EXPECT_EQ(sixel_percent(0), 0);
  EXPECT_EQ(sixel_percent(0x55), 33);
  EXPECT_EQ(sixel_percent(0xAA), 67);
  EXPECT_EQ(sixel_percent(0xFF), 100);
}

// A large image goes in chunks of at most 4096 base64 bytes, the keys in the first only.
TEST(Encoders, KittyChunksKeepToTheProtocolsLimit) {
  IndexedImage image;
  image.width_px = 200;
  image.height_px = 200;
  std::uint32_t noise = 12345;  // xorshift: pixels that pack badly
  for (int at = 0; at < 200 * 200; ++at) {
    noise ^= noise << 13U;
    noise ^= noise >> 17U;
    noise ^= noise << 5U;
    image.pixels.push_back(static_cast<std::uint8_t>(noise));
  }
  for (int number = 0; number < 256; ++number) {
    image.colours.push_back(static_cast<picture::Rgb>(number * 0x010307));
  }
  std::string bytes;
  append_kitty_image(bytes, 5, image);
  std::size_t commands = 0;
  for (std::size_t at = bytes.find("\x1b_G"); at != std::string::npos;
       at = bytes.find("\x1b_G", at + 1)) {
    const std::size_t end = bytes.find("\x1b\\", at);
    const std::size_t semicolon = bytes.find(';', at);
    EXPECT_LE(end - semicolon - 1, 4096U);
    if (commands > 0) {
      EXPECT_EQ(bytes.substr(at + 3, semicolon - at - 3).substr(0, 2), "m=");
    }
    ++commands;
  }
  EXPECT_GT(commands, 3U);
  ImageTerminal terminal(20, 40, 10, 20);
  terminal.feed(bytes);
  EXPECT_EQ(terminal.fault(), "");
  EXPECT_EQ(terminal.kitty_images(), 1);
}

}  // namespace
}  // namespace pc::terminal
