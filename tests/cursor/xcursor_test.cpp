// Xcursor files: what the writer puts in each field that matters, and files put together here
// by hand as xcursorgen and themes make them (several sizes, frames, comments, soft colours,
// broken ones), read as the format says.
#include <gtest/gtest.h>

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

constexpr std::uint32_t image_type = 0xFFFD0002;
constexpr std::uint32_t comment_type = 0xFFFE0001;

void put32(Bytes& out, std::uint32_t value) {
  for (unsigned shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

std::uint32_t word(const Bytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) {
    value = value << 8U | bytes.at(at + i);
  }
  return value;
}

struct XImage {
  std::uint32_t nominal = 16;
  int side = 16;
  int x_hot = 0;
  int y_hot = 0;
  std::function<std::uint32_t(int, int)> argb = [](int, int) { return 0U; };
};

// The chunks in the order given, a comment first when asked.
Bytes xcursor_file(const std::vector<XImage>& images, bool with_comment = false) {
  std::vector<Bytes> chunks;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> kinds;
  if (with_comment) {
    Bytes comment;
    for (std::uint32_t field : {20U, comment_type, 1U, 1U, 5U}) {
      put32(comment, field);
    }
    comment.insert(comment.end(), {'h', 'e', 'l', 'l', 'o'});
    chunks.push_back(comment);
    kinds.emplace_back(comment_type, 1);
  }
  for (const XImage& image : images) {
    Bytes chunk;
    for (std::uint32_t field :
         {36U, image_type, image.nominal, 1U, static_cast<std::uint32_t>(image.side),
          static_cast<std::uint32_t>(image.side), static_cast<std::uint32_t>(image.x_hot),
          static_cast<std::uint32_t>(image.y_hot), 50U}) {
      put32(chunk, field);
    }
    for (int y = 0; y < image.side; ++y) {
      for (int x = 0; x < image.side; ++x) {
        put32(chunk, image.argb(x, y));
      }
    }
    chunks.push_back(chunk);
    kinds.emplace_back(image_type, image.nominal);
  }
  Bytes out{'X', 'c', 'u', 'r'};
  put32(out, 16);
  put32(out, 0x10000);
  put32(out, static_cast<std::uint32_t>(chunks.size()));
  std::size_t position = 16 + 12 * chunks.size();
  for (std::size_t i = 0; i < chunks.size(); ++i) {
    put32(out, kinds[i].first);
    put32(out, kinds[i].second);
    put32(out, static_cast<std::uint32_t>(position));
    position += chunks[i].size();
  }
  for (const Bytes& chunk : chunks) {
    out.insert(out.end(), chunk.begin(), chunk.end());
  }
  return out;
}

// The first row of "*#~." as each size draws it: W white, B black, T transparent; the inverted
// pixel, which has no colour here, black with a white rim on the see-through pixel beside it; at
// 24 of each two pixels the second is drawn twice.
struct SizeCase {
  std::uint32_t size;
  std::string first_row;
  std::uint32_t x_hot;
  std::uint32_t y_hot;
};
const std::vector<SizeCase> size_cases{{16, "WBBW", 3, 1},
                                       {24, "WBBBWW", 5, 2},
                                       {32, "WWBBBBWW", 6, 2},
                                       {48, "WWWBBBBBBWWW", 9, 3},
                                       {64, "WWWWBBBBBBBBWWWW", 12, 4}};

std::uint32_t argb_of_letter(char letter) {
  return letter == 'W' ? 0xFFFFFFFF : letter == 'B' ? 0xFF000000 : 0;
}

// Each image chunk: nominal size and sides as asked, the hot spot in its own pixel's cell, the
// pixels drawn by whole pixels; the chunks fill the file.
void expect_images(const Bytes& file, const std::vector<SizeCase>& sizes) {
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "Xcur");
  EXPECT_EQ(word(file, 4), 16U);
  EXPECT_EQ(word(file, 8), 0x10000U);
  ASSERT_EQ(word(file, 12), sizes.size());
  std::size_t end = 0;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const SizeCase& c = sizes[i];
    std::size_t at = 16 + 12 * i;
    EXPECT_EQ(word(file, at), image_type);
    EXPECT_EQ(word(file, at + 4), c.size) << "nominal size";
    std::size_t chunk = word(file, at + 8);
    EXPECT_EQ(word(file, chunk), 36U);
    EXPECT_EQ(word(file, chunk + 8), c.size);
    EXPECT_EQ(word(file, chunk + 16), c.size) << "width";
    EXPECT_EQ(word(file, chunk + 20), c.size) << "height";
    EXPECT_EQ(word(file, chunk + 24), c.x_hot) << c.size;
    EXPECT_EQ(word(file, chunk + 28), c.y_hot) << c.size;
    std::size_t pixels = chunk + 36;
    for (std::size_t x = 0; x < c.size; ++x) {
      char letter = x < c.first_row.size() ? c.first_row[x] : 'T';
      EXPECT_EQ(word(file, pixels + 4 * x), argb_of_letter(letter)) << c.size << " at " << x;
    }
    end = pixels + std::size_t{4} * c.size * c.size;
  }
  EXPECT_EQ(file.size(), end);
}

TEST(XcursorWritten, FiveSizesBlackWhiteAndTransparent) {
  cursor::Shape shape = shape_of({"*#~."}, {3, 1});
  cursor::Writing written = cursor::write_xcursor(shape, {});
  ASSERT_TRUE(written.ok());
  EXPECT_EQ(written.warnings,
            std::vector<std::string>{"1 inverted pixels have no colour in an X cursor: written "
                                     "black with a white rim (--inverted black|white|outline)"});
  expect_images(written.bytes, size_cases);
}

// Each way of drawing an inverted pixel: its first two rows at 16 and the warning's end.
TEST(XcursorWritten, InvertedPixelsAsAsked) {
  struct InvertedCase {
    cursor::InvertedAs inverted;
    std::string first_row;
    std::string second_row;
    std::string said;
  };
  const std::vector<InvertedCase> cases{
      {cursor::InvertedAs::black, "WBBT", "TTTT", "as black"},
      {cursor::InvertedAs::white, "WBWT", "TTTT", "as white"},
      {cursor::InvertedAs::outline, "WBBW", "TWWW",
       "black with a white rim (--inverted black|white|outline)"}};
  for (const InvertedCase& c : cases) {
    cursor::Writing written =
        cursor::write_xcursor(shape_of({"*#~."}, {3, 1}), {.sizes = {16}, .inverted = c.inverted});
    ASSERT_EQ(written.warnings.size(), 1U);
    EXPECT_EQ(written.warnings[0],
              "1 inverted pixels have no colour in an X cursor: written " + c.said);
    std::size_t pixels = word(written.bytes, 16 + 8) + 36;
    for (std::size_t x = 0; x < 4; ++x) {
      EXPECT_EQ(word(written.bytes, pixels + 4 * x), argb_of_letter(c.first_row[x])) << c.said;
      EXPECT_EQ(word(written.bytes, pixels + 64 + 4 * x), argb_of_letter(c.second_row[x]))
          << c.said;
    }
  }
}

TEST(XcursorWritten, SizesAskedFor) {
  cursor::Shape shape = shape_of({"*#~."}, {3, 1});
  cursor::Writing written = cursor::write_xcursor(shape, {.sizes = {24, 64}});
  ASSERT_TRUE(written.ok()) << written.error;
  expect_images(written.bytes, {size_cases[1], size_cases[4]});
  for (int wrong : {8, 20, 264}) {
    EXPECT_EQ(cursor::write_xcursor(shape, {.sizes = {16, wrong}}).error,
              "an image is 16 to 256 pixels a side, a multiple of 8, not " + std::to_string(wrong));
  }
}

// Every size read back with --fit is the cursor written.
TEST(XcursorWritten, EverySizeReadsBackWithFit) {
  std::vector<int> sizes;
  for (int size = 16; size <= 256; size += 8) {
    sizes.push_back(size);
  }
  for (const testing_support::NamedShape& sample : testing_support::sample_cursors()) {
    cursor::Shape kept = cursor::kept_by(cursor::Format::xcursor, sample.shape);
    Bytes file = cursor::write_xcursor(sample.shape, {.sizes = sizes}).bytes;
    for (int size : sizes) {
      cursor::Reading back = cursor::read_xcursor(file, {.fit = true, .size = size});
      ASSERT_TRUE(back.ok()) << back.error;
      EXPECT_EQ(testing_support::picture_of(back.shape), testing_support::picture_of(kept))
          << sample.name << " " << size;
      EXPECT_EQ(back.shape.hot_spot, kept.hot_spot) << sample.name << " " << size;
    }
  }
}

TEST(XcursorWritten, HotSpotOutsideThePictureGoesToTheNearestPixel) {
  cursor::Writing written = cursor::write_xcursor(shape_of({"*"}, {-3, 20}), {});
  EXPECT_EQ(written.warnings,
            std::vector<std::string>{"the hot spot (x -3, y 20) lies outside the picture, where "
                                     "an X cursor cannot hold it: written on the nearest pixel"});
  cursor::Reading back = cursor::read_cursor(written.bytes);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.shape.hot_spot, (cursor::HotSpot{0, 15}));
}

// White inside a square around the hot spot, wide enough to stay when reduced (and, for an even
// hot spot, in whole blocks of a picture twice the size).
XImage square_at(std::uint32_t nominal, int side, int x_hot, int y_hot) {
  int reach = side / 8;
  auto near = [=](int value, int hot) { return value >= hot - reach && value < hot + reach; };
  return {nominal, side, x_hot, y_hot,
          [=](int x, int y) { return near(x, x_hot) && near(y, y_hot) ? 0xFFFFFFFFU : 0U; }};
}

TEST(XcursorRead, ImageOfTheNominalSizeClosestTo16OrToSize) {
  struct ChoiceCase {
    std::string name;
    std::vector<XImage> images;
    cursor::ReadOptions options;
    std::string error;  // empty: the hot spot and warnings below
    cursor::HotSpot hot_spot;
    std::vector<std::string> warnings;
  };
  const XImage of_16 = square_at(16, 16, 3, 4);
  const XImage of_24 = square_at(24, 24, 12, 6);
  const XImage of_32 = square_at(32, 32, 20, 10);
  const XImage of_48 = square_at(48, 48, 30, 30);
  const std::vector<ChoiceCase> cases{
      {"16 of two", {of_32, of_16}, {}, "", {3, 4}, {}},
      {"--size 32", {of_16, of_32}, {.size = 32}, "", {10, 5}, {}},
      {"24 needs --fit",
       {of_24, of_32, of_48},
       {},
       "Xcursor image of 24 x 24 pixels; a cursor "
       "is 16 x 16 (--fit reduces it)",
       {},
       {}},
      {"24 with --fit", {of_48, of_32, of_24}, {.fit = true}, "", {8, 4}, {}},
      {"--size 20 takes 24",
       {of_16, of_24},
       {.fit = true, .size = 20},
       "",
       {8, 4},
       {"no image of nominal size 20: took the one of 24"}},
  };
  for (const ChoiceCase& c : cases) {
    cursor::Reading reading = cursor::read_xcursor(xcursor_file(c.images, true), c.options);
    EXPECT_EQ(reading.error, c.error) << c.name;
    if (c.error.empty()) {
      EXPECT_EQ(reading.shape.hot_spot, c.hot_spot) << c.name;
      EXPECT_EQ(reading.shape.at({c.hot_spot.x, c.hot_spot.y}), Pixel::white) << c.name;
      EXPECT_EQ(reading.warnings, c.warnings) << c.name;
    }
  }
}

// An animated cursor holds its frames as images of one nominal size: the first is taken.
TEST(XcursorRead, FirstFrameOfAnAnimation) {
  XImage first = square_at(16, 16, 2, 2);
  XImage second = square_at(16, 16, 12, 12);
  cursor::Reading reading = cursor::read_cursor(xcursor_file({first, second}));
  ASSERT_TRUE(reading.ok()) << reading.error;
  EXPECT_EQ(reading.shape.hot_spot, (cursor::HotSpot{2, 2}));
  EXPECT_EQ(reading.shape.at({12, 12}), Pixel::screen);
}

// Premultiplied ARGB: the colour is the channel divided by the alpha.
TEST(XcursorRead, SoftColoursTakenAsTheNearestWithAWarning) {
  const std::vector<std::pair<std::uint32_t, Pixel>> colours{
      {0xFFFFFFFF, Pixel::white},  {0xFF000000, Pixel::black}, {0x00000000, Pixel::screen},
      {0xC8707070, Pixel::white},   // alpha 200, grey 112 premultiplied: 142 of 255
      {0xC8303030, Pixel::black},   // 61 of 255
      {0x64646464, Pixel::screen},  // mostly transparent
      {0xFF0000FF, Pixel::black},   // blue
  };
  XImage image{16, 16, 0, 0, [&](int x, int y) {
                 return y == 0 && static_cast<std::size_t>(x) < colours.size()
                            ? colours[static_cast<std::size_t>(x)].first
                            : 0U;
               }};
  cursor::Reading reading = cursor::read_cursor(xcursor_file({image}));
  ASSERT_TRUE(reading.ok()) << reading.error;
  for (std::size_t x = 0; x < colours.size(); ++x) {
    EXPECT_EQ(reading.shape.at({static_cast<int>(x), 0}), colours[x].second) << x;
  }
  EXPECT_EQ(reading.warnings, std::vector<std::string>{"4 pixels of other colours taken as the "
                                                       "nearest of transparent, black and white"});
}

Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

TEST(XcursorRead, BrokenFilesAreRefusedInWords) {
  Bytes good = xcursor_file({square_at(16, 16, 3, 3)});
  XImage hot_outside = square_at(16, 16, 3, 3);
  hot_outside.x_hot = 17;
  const std::vector<std::pair<Bytes, std::string>> cases{
      {cut(good, 20), "broken Xcursor: its table of contents runs past the file's end"},
      {xcursor_file({}, true), "an Xcursor file without an image"},
      {cut(good, 16 + 12 + 30),
       "broken Xcursor: an image chunk runs past the file's end or is garbled"},
      {cut(good, good.size() - 1),
       "broken Xcursor: the pixels of an image run past the file's end"},
      {xcursor_file({hot_outside}),
       "broken Xcursor: an image of 16 x 16 pixels with its hot spot at 17,3"},
  };
  for (const auto& [bytes, error] : cases) {
    EXPECT_EQ(cursor::detect_format(bytes), cursor::Format::xcursor) << error;
    EXPECT_EQ(cursor::read_cursor(bytes).error, error);
  }
}

}  // namespace
