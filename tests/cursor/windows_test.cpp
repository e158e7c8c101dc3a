// Windows cursors and icons: what the writer puts in each byte that matters, and files put
// together here by hand the way other programs make them (several images, 1 to 32 bits a pixel,
// broken ones), read as their formats say.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Bytes;
using cursor::Pixel;
using testing_support::shape_of;

void put16(Bytes& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8U));
}

void put32(Bytes& out, std::uint32_t value) {
  put16(out, value & 0xFFFFU);
  put16(out, value >> 16U);
}

unsigned word(const Bytes& bytes, std::size_t at) {
  return bytes.at(at) | (bytes.at(at + 1) << 8U);
}

// One image of a file: its size as the directory gives it, its hot spot, its bytes.
struct Image {
  int width = 16;
  int height = 16;
  int hot_x = 0;
  int hot_y = 0;
  Bytes data;
};

Bytes directory(unsigned type, const std::vector<Image>& images) {
  Bytes out;
  put16(out, 0);
  put16(out, type);
  put16(out, static_cast<unsigned>(images.size()));
  std::size_t offset = 6 + 16 * images.size();
  for (const Image& image : images) {
    out.push_back(static_cast<std::uint8_t>(image.width));
    out.push_back(static_cast<std::uint8_t>(image.height));
    out.push_back(0);
    out.push_back(0);
    put16(out, static_cast<unsigned>(image.hot_x));
    put16(out, static_cast<unsigned>(image.hot_y));
    put32(out, static_cast<std::uint32_t>(image.data.size()));
    put32(out, static_cast<std::uint32_t>(offset));
    offset += image.data.size();
  }
  for (const Image& image : images) {
    out.insert(out.end(), image.data.begin(), image.data.end());
  }
  return out;
}

// A bitmap image as the format describes it: the header (height counting both bitmaps), the
// palette, the pixels' values bottom row first, then the AND mask.
struct Bitmap {
  int side = 16;
  int bits = 1;
  std::vector<std::uint32_t> palette{0x000000, 0xFFFFFF};
  std::function<std::uint32_t(int, int)> value = [](int, int) { return 0U; };  // index or ARGB
  std::function<bool(int, int)> screen_shows = [](int, int) { return true; };  // AND bit
  std::uint32_t compression = 0;

  Bytes bytes() const {
    Bytes out;
    for (std::uint32_t field :
         {40U, static_cast<std::uint32_t>(side), static_cast<std::uint32_t>(2 * side)}) {
      put32(out, field);
    }
    put16(out, 1);
    put16(out, static_cast<unsigned>(bits));
    for (std::uint32_t field :
         {compression, 0U, 0U, 0U, static_cast<std::uint32_t>(palette.size()), 0U}) {
      put32(out, field);
    }
    for (std::uint32_t colour : palette) {
      put32(out, colour);
    }
    append_rows(out, bits, value);
    append_rows(out, 1, [this](int x, int y) { return screen_shows(x, y) ? 1U : 0U; });
    return out;
  }

  void append_rows(Bytes& out, int bits_a_pixel,
                   const std::function<std::uint32_t(int, int)>& at) const {
    const int row_bytes = (side * bits_a_pixel + 31) / 32 * 4;
    const auto row = static_cast<std::size_t>(row_bytes);
    for (int y = side - 1; y >= 0; --y) {
      Bytes bytes(row, 0);
      for (int x = 0; x < side; ++x) {
        std::uint32_t v = at(x, y);
        if (bits_a_pixel >= 16) {  // whole bytes, low first
          for (int i = 0; i < bits_a_pixel / 8; ++i) {
            const int at_byte = x * bits_a_pixel / 8 + i;
            bytes[static_cast<std::size_t>(at_byte)] =
                static_cast<std::uint8_t>(v >> (8U * static_cast<unsigned>(i)));
          }
        } else {
          int bit = x * bits_a_pixel;
          bytes[static_cast<std::size_t>(bit / 8)] |=
              static_cast<std::uint8_t>(v << (8 - bit % 8 - bits_a_pixel));
        }
      }
      out.insert(out.end(), bytes.begin(), bytes.end());
    }
  }
};

TEST(WindowsCursorWritten, DirectoryHotSpotAndTheFourPixelsInTheMasks) {
  cursor::Shape shape = shape_of({"*#~."}, {3, 1});
  for (int size : {16, 32}) {
    cursor::Writing written = cursor::write_windows_cursor(shape, {"c", 1, size});
    ASSERT_TRUE(written.ok()) << written.error;
    const Bytes& file = written.bytes;
    EXPECT_EQ(word(file, 2), 2U) << "a cursor";
    EXPECT_EQ(word(file, 4), 1U) << "one image";
    EXPECT_EQ(file[6], size);
    EXPECT_EQ(file[7], size);
    EXPECT_EQ(file[8], 2) << "two colours";
    int scale = size / 16;
    EXPECT_EQ(word(file, 10), 3U * scale) << "hot spot x";
    EXPECT_EQ(word(file, 12), 1U * scale) << "hot spot y";
    std::size_t image = word(file, 18);
    EXPECT_EQ(word(file, image + 14), 1U) << "bits a pixel";
    std::size_t row = 4;
    std::size_t colours = image + 40 + 8;
    std::size_t top_colour_row = colours + row * (size - 1);
    std::size_t top_mask_row = colours + row * size + row * (size - 1);
    // White, black, inverted, then the screen, each `scale` pixels wide, the leftmost in the
    // highest bit: XOR set for white and inverted, AND set for inverted and the screen.
    EXPECT_EQ(file[top_colour_row], scale == 1 ? 0b10100000 : 0b11001100) << size;
    EXPECT_EQ(file[top_mask_row], scale == 1 ? 0b00111111 : 0b00001111) << size;
    EXPECT_EQ(file[top_mask_row + 1], 0xFF) << size;
    EXPECT_EQ(file.size(), image + 40 + 8 + 2 * row * size) << size;
  }
}

// The cursor every depth below draws: white, black, inverted, then the screen, on row 1.
const cursor::Shape pattern = shape_of({"*#~"}, {2, 0});

Pixel pattern_at(int x, int y) {
  return pattern.at({x, y});
}

bool and_bit(int x, int y) {
  return pattern_at(x, y) == Pixel::screen || pattern_at(x, y) == Pixel::inverted;
}

bool is_white(int x, int y) {
  return pattern_at(x, y) == Pixel::white || pattern_at(x, y) == Pixel::inverted;
}

std::vector<std::uint32_t> grey_palette(std::size_t size, std::size_t white) {
  std::vector<std::uint32_t> palette(size, 0x000000);
  palette.at(white) = 0xFFFFFF;
  return palette;
}

struct DepthCase {
  std::string name;
  Bitmap bitmap;
  cursor::Shape expected;
};

TEST(WindowsCursorRead, EveryDepthGivesTheSameCursor) {
  auto index = [](std::uint32_t white, std::uint32_t black) {
    return [=](int x, int y) { return is_white(x, y) ? white : black; };
  };
  auto rgb = [](int x, int y) { return is_white(x, y) ? 0xFFFFFFU : 0x000000U; };
  // With alpha the AND mask says nothing, and an inverted pixel cannot be said.
  auto argb = [](int x, int y) {
    Pixel pixel = pattern_at(x, y);
    return pixel == Pixel::screen ? 0U : pixel == Pixel::black ? 0xFF000000U : 0xFFFFFFFFU;
  };
  const std::vector<DepthCase> cases{
      {"1 bit", {16, 1, {0x000000, 0xFFFFFF}, index(1, 0), and_bit}, pattern},
      {"4 bits", {16, 4, grey_palette(16, 3), index(3, 5), and_bit}, pattern},
      {"8 bits", {16, 8, grey_palette(256, 200), index(200, 7), and_bit}, pattern},
      {"24 bits", {16, 24, {}, rgb, and_bit}, pattern},
      {"32 bits without alpha", {16, 32, {}, rgb, and_bit}, pattern},
      {"32 bits with alpha", {16, 32, {}, argb, and_bit}, shape_of({"*#*"}, {2, 0})},
  };
  for (const DepthCase& c : cases) {
    Bytes file = directory(2, {{16, 16, 2, 0, c.bitmap.bytes()}});
    ASSERT_EQ(cursor::detect_format(file), cursor::Format::cur) << c.name;
    cursor::Reading reading = cursor::read_cursor(file);
    ASSERT_TRUE(reading.ok()) << c.name << ": " << reading.error;
    EXPECT_EQ(testing_support::picture_of(reading.shape), testing_support::picture_of(c.expected))
        << c.name;
    EXPECT_EQ(reading.shape.hot_spot, c.expected.hot_spot) << c.name;
    EXPECT_TRUE(reading.warnings.empty()) << c.name << ": " << reading.warnings.front();
  }
}

TEST(WindowsCursorRead, PaletteIndexPastThePaletteIsBlackWithAWarning) {
  Bitmap bitmap{16,
                4,
                {0x000000, 0xFFFFFF},
                [](int x, int y) { return x + y == 0 ? 9U : 1U; },
                [](int, int) { return false; }};
  cursor::Reading reading = cursor::read_cursor(directory(2, {{16, 16, 0, 0, bitmap.bytes()}}));
  ASSERT_TRUE(reading.ok()) << reading.error;
  EXPECT_EQ(reading.shape.at({0, 0}), Pixel::black);
  EXPECT_EQ(reading.shape.at({1, 0}), Pixel::white);
  EXPECT_EQ(reading.warnings,
            std::vector<std::string>{"1 pixels with a palette index past the palette's 2 colours, "
                                     "read as black"});
}

// White around the hot spot, wide enough to stay when reduced; the screen elsewhere.
Image one_bit_image(int side, int hot_x, int hot_y) {
  auto near = [=](int x, int y) {
    return std::abs(x - hot_x) <= side / 8 && std::abs(y - hot_y) <= side / 8;
  };
  Bitmap bitmap{side,
                1,
                {0x000000, 0xFFFFFF},
                [=](int x, int y) { return near(x, y) ? 1U : 0U; },
                [=](int x, int y) { return !near(x, y); }};
  return {side, side, hot_x, hot_y, bitmap.bytes()};
}

// Of several images the one closest to 16 x 16 (the larger of two as close), or the one
// --index names; 32 x 32 is reduced as it is, other sizes only with --fit.
TEST(WindowsCursorRead, ImageChosenBySizeOrIndex) {
  struct ChoiceCase {
    std::string name;
    std::vector<Image> images;
    cursor::ReadOptions options;
    std::string error;  // empty: the hot spot below
    cursor::HotSpot hot_spot;
  };
  Image of_48 = one_bit_image(48, 30, 30);
  Image of_32 = one_bit_image(32, 20, 10);
  Image of_24 = one_bit_image(24, 12, 6);
  Image of_16 = one_bit_image(16, 3, 4);
  Image of_8 = one_bit_image(8, 1, 1);
  const std::vector<ChoiceCase> cases{
      {"16 of three", {of_48, of_16, of_32}, {}, "", {3, 4}},
      {"32 reduced as it is", {of_48, of_32}, {}, "", {10, 5}},
      {"24 nearer than 32", {of_32, of_24}, {.fit = true}, "", {8, 4}},
      {"24 before 8, as near", {of_8, of_24}, {.fit = true}, "", {8, 4}},
      {"24 without --fit",
       {of_24},
       {},
       "Windows cursor image of 24 x 24 pixels; a cursor is "
       "16 x 16 (--fit reduces it)",
       {}},
      {"--index 1", {of_48, of_16}, {.fit = true, .index = 1}, "", {10, 10}},
      {"--index past the images",
       {of_48, of_16},
       {.index = 3},
       "--index 3: the file holds 2 images",
       {}},
      {"8 alone",
       {of_8},
       {.fit = true},
       "Windows cursor image of 8 x 8 pixels; a cursor is "
       "16 x 16",
       {}},
  };
  for (const ChoiceCase& c : cases) {
    cursor::Reading reading = cursor::read_windows_cursor(directory(2, c.images), c.options);
    EXPECT_EQ(reading.error, c.error) << c.name;
    if (c.error.empty()) {
      EXPECT_EQ(reading.shape.hot_spot, c.hot_spot) << c.name;
      EXPECT_EQ(reading.shape.at({c.hot_spot.x, c.hot_spot.y}), Pixel::white) << c.name;
    }
  }
}

Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes with_byte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

TEST(WindowsCursorRead, BrokenFilesAreRefusedInWords) {
  Bytes good = directory(2, {one_bit_image(16, 0, 0)});
  Bitmap sixteen_bits{16, 16, {}, [](int, int) { return 0U; }};
  Bitmap compressed{16, 8, grey_palette(2, 1)};
  compressed.compression = 1;
  const std::vector<std::pair<Bytes, std::string>> cases{
      {cut(good, good.size() - 1), "broken Windows cursor: image 1 runs past the file's end"},
      {with_byte(good, 4, 0), "a Windows cursor without an image"},
      {directory(2, {{16, 16, 0, 0, cut(one_bit_image(16, 0, 0).data, 150)}}),
       "broken image: its mask runs past the file's end"},
      {directory(2, {{16, 16, 0, 0, cut(one_bit_image(16, 0, 0).data, 60)}}),
       "broken image: its pixels run past the file's end"},
      {directory(2, {{16, 16, 0, 0, cut(one_bit_image(16, 0, 0).data, 30)}}),
       "broken image: its bitmap header runs past the file's end"},
      {directory(2, {{16, 16, 0, 0, sixteen_bits.bytes()}}),
       "16 bits a pixel: only 1, 4, 8, 24 and 32 are read"},
      {directory(2, {{16, 16, 0, 0, compressed.bytes()}}), "compressed bitmap (kind 1): not read"},
  };
  for (const auto& [bytes, error] : cases) {
    EXPECT_EQ(cursor::read_cursor(bytes).error, error);
  }
}

TEST(WindowsIcon, HasNoHotSpot) {
  cursor::Writing written = cursor::write_windows_icon(shape_of({"*"}, {4, 5}), {});
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written.warnings,
            std::vector<std::string>{"an icon has no hot spot: x 4, y 5 is lost (.cur keeps it)"});
  EXPECT_EQ(word(written.bytes, 2), 1U) << "an icon";
  EXPECT_EQ(word(written.bytes, 10), 1U) << "one plane";
  EXPECT_EQ(word(written.bytes, 12), 1U) << "one bit a pixel";
  cursor::Reading back = cursor::read_cursor(written.bytes);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.shape, shape_of({"*"}));
  EXPECT_TRUE(cursor::write_windows_icon(shape_of({"*"}), {}).warnings.empty());
}

// Both sizes written give the cursor back, but for a hot spot outside the picture, which goes to
// the nearest pixel with a warning.
TEST(WindowsCursorWritten, BothSizesReadBack) {
  std::vector<testing_support::NamedShape> shapes = testing_support::sample_cursors();
  for (auto& edge : testing_support::edge_shapes()) {
    shapes.push_back(edge);
  }
  for (int size : {16, 32}) {
    for (const auto& [name, shape] : shapes) {
      cursor::Writing written = cursor::write_windows_cursor(shape, {"c", 1, size});
      cursor::Reading back = cursor::read_cursor(written.bytes);
      ASSERT_TRUE(back.ok()) << name << ": " << back.error;
      cursor::Shape kept = cursor::kept_by(cursor::Format::cur, shape);
      EXPECT_EQ(cursor::to_record(back.shape), cursor::to_record(kept)) << name << " " << size;
      EXPECT_EQ(written.warnings.size(), kept == shape ? 0U : 1U) << name << " " << size;
    }
  }
  EXPECT_EQ(cursor::write_windows_cursor(pattern, {"c", 1, 24}).error,
            "a Windows cursor or icon is written 16 or 32 pixels a side, not 24");
}

// Several sizes in one file: one directory entry each, with its own side and hot spot in its
// pixel's cell; every image, taken by --index, reads back with --fit as the cursor written,
// inverted pixels and all. A warning is said once, not once an image.
TEST(WindowsCursorWritten, EveryImageOfSeveralReadsBack) {
  struct SizesCase {
    std::vector<int> sizes;  // asked for; empty: the default
    std::vector<int> written;
  };
  const std::vector<SizesCase> cases{{{}, {16, 32, 48}}, {{24, 40, 64, 256}, {24, 40, 64, 256}}};
  cursor::Shape shape = shape_of({"*#~.", "~*"}, {7, 15});
  for (const SizesCase& c : cases) {
    cursor::Writing written = cursor::write_windows_cursor(shape, {.sizes = c.sizes});
    ASSERT_TRUE(written.ok()) << written.error;
    EXPECT_TRUE(written.warnings.empty());
    const Bytes& file = written.bytes;
    ASSERT_EQ(word(file, 4), c.written.size());
    for (std::size_t i = 0; i < c.written.size(); ++i) {
      int size = c.written[i];
      std::size_t entry = 6 + 16 * i;
      EXPECT_EQ(file[entry], size % 256) << size;
      EXPECT_EQ(word(file, entry + 4), static_cast<unsigned>((7 * size + 15) / 16)) << size;
      EXPECT_EQ(word(file, entry + 6), static_cast<unsigned>((15 * size + 15) / 16)) << size;
      cursor::Reading back =
          cursor::read_cursor(file, {.fit = true, .index = static_cast<int>(i) + 1});
      ASSERT_TRUE(back.ok()) << back.error;
      EXPECT_EQ(cursor::to_record(back.shape), cursor::to_record(shape)) << size;
    }
  }
  cursor::Writing outside = cursor::write_windows_cursor(shape_of({"*"}, {-1, 3}), {});
  EXPECT_EQ(outside.warnings.size(), 1U);
  EXPECT_EQ(cursor::write_windows_icon(shape, {.sizes = {16, 20}}).error,
            "an image is 16 to 256 pixels a side, a multiple of 8, not 20");
}

}  // namespace
