// --fit's rule for larger pictures, block by block: transparent when at most half of the block
// is opaque; inverted when most of its opaque pixels invert; else black or white by the mean
// luminance of the others. The hot spot goes to its block.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cursor/picture.h"
#include "cursor/record.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Pixel;
using cursor::Sample;
using cursor::SampledPicture;

const cursor::PictureRule rule{.what = "picture"};
const cursor::ReadOptions fit{.fit = true};

Sample opaque(int luminance) {
  return {luminance >= 128 ? Pixel::white : Pixel::black, static_cast<std::uint8_t>(luminance),
          false};
}

const Sample inverting{Pixel::inverted, 0, true};

struct BlockCase {
  std::string name;
  std::vector<Sample> block;  // the four pixels of a 2 x 2 block, row by row
  Pixel pixel;
};

TEST(Fit, EachBlockByTheRule) {
  const Sample none{};
  const std::vector<BlockCase> cases{
      {"half opaque", {opaque(255), opaque(255), none, none}, Pixel::screen},
      {"three of four opaque", {opaque(255), opaque(255), opaque(255), none}, Pixel::white},
      {"dark", {opaque(0), opaque(90), opaque(40), none}, Pixel::black},
      {"mean just light", {opaque(100), opaque(160), opaque(130), opaque(120)}, Pixel::white},
      {"mean just dark", {opaque(100), opaque(150), opaque(130), opaque(120)}, Pixel::black},
      {"most opaque ones invert", {inverting, inverting, opaque(0), none}, Pixel::inverted},
      {"half of them invert", {inverting, inverting, opaque(0), opaque(255)}, Pixel::white},
      {"inverting ones leave the mean",
       {inverting, opaque(255), opaque(0), opaque(0)},
       Pixel::black},
  };
  for (const BlockCase& c : cases) {
    SampledPicture picture(32, 32);
    picture.at(6, 4) = c.block[0];
    picture.at(7, 4) = c.block[1];
    picture.at(6, 5) = c.block[2];
    picture.at(7, 5) = c.block[3];
    cursor::Reading reading = cursor::shape_from_picture(picture, {}, fit, rule);
    ASSERT_TRUE(reading.ok()) << reading.error;
    EXPECT_EQ(reading.shape.at({3, 2}), c.pixel) << c.name;
    EXPECT_EQ(reading.shape.count(Pixel::screen), c.pixel == Pixel::screen ? 256 : 255) << c.name;
  }
}

SampledPicture filled(int width, int height, Sample sample) {
  SampledPicture picture(width, height);
  std::fill(picture.samples.begin(), picture.samples.end(), sample);
  return picture;
}

// Blocks of one, two or more pixels, all covered; a narrower picture is the top left of a square.
TEST(Fit, EverySizeFrom17To256AndPicturesThatAreNotSquare) {
  for (int size : {17, 24, 31, 48, 100, 256}) {
    cursor::Reading reading = cursor::shape_from_picture(filled(size, size, opaque(255)),
                                                         {size - 1, size / 2}, fit, rule);
    ASSERT_TRUE(reading.ok()) << size << ": " << reading.error;
    EXPECT_EQ(reading.shape.count(Pixel::white), 256) << size;
    EXPECT_EQ(reading.shape.hot_spot,
              (cursor::HotSpot{15, static_cast<std::int16_t>(size / 2 * 16 / size)}))
        << size;
  }
  cursor::Reading wide = cursor::shape_from_picture(filled(32, 20, opaque(255)), {}, fit, rule);
  ASSERT_TRUE(wide.ok()) << wide.error;
  EXPECT_EQ(testing_support::picture_of(wide.shape),
            testing_support::picture_of(
                testing_support::shape_of(std::vector<std::string>(10, std::string(16, '*')))));
}

TEST(Fit, SizesRefusedAndWhatTheMessageSays) {
  const std::vector<std::tuple<int, int, cursor::ReadOptions, std::string>> cases{
      {48, 48, {}, "picture of 48 x 48 pixels; a cursor is 16 x 16 (--fit reduces it)"},
      {32, 32, {}, "picture of 32 x 32 pixels; a cursor is 16 x 16 (--fit reduces it)"},
      {257, 10, fit,
       "picture of 257 x 10 pixels; a cursor is 16 x 16, and --fit reduces at most "
       "256 x 256"},
      {8, 8, fit, "picture of 8 x 8 pixels; a cursor is 16 x 16"},
      {16, 8, fit, "picture of 16 x 8 pixels; a cursor is 16 x 16"},
  };
  for (const auto& [width, height, options, error] : cases) {
    EXPECT_EQ(cursor::shape_from_picture(filled(width, height, {}), {}, options, rule).error,
              error);
  }
}

// A format's usual 32 x 32 is reduced without --fit, said when its blocks were mixed.
TEST(Fit, UsualSizeOfAFormatWithoutFit) {
  const cursor::PictureRule usual{.what = "image", .reduces_32 = true};
  SampledPicture doubled = filled(32, 32, opaque(0));
  cursor::Reading exact = cursor::shape_from_picture(doubled, {31, 0}, {}, usual);
  ASSERT_TRUE(exact.ok()) << exact.error;
  EXPECT_TRUE(exact.warnings.empty());
  EXPECT_EQ(exact.shape.hot_spot, (cursor::HotSpot{15, 0}));
  doubled.at(0, 0) = {};
  cursor::Reading mixed = cursor::shape_from_picture(doubled, {}, {}, usual);
  EXPECT_EQ(mixed.warnings, std::vector<std::string>{"32 x 32 pixels reduced to 16 x 16: 1 of its "
                                                     "blocks were not of one colour"});
  EXPECT_EQ(cursor::shape_from_picture(filled(48, 48, {}), {}, {}, usual).error,
            "image of 48 x 48 pixels; a cursor is 16 x 16 (--fit reduces it)");
}

// An X bitmap of `side` pixels, as X programs write it.
cursor::Bytes xbm_of(int side, const std::function<bool(int, int)>& set, int x_hot, int y_hot) {
  std::string text = "#define b_width " + std::to_string(side) + "\n#define b_height " +
                     std::to_string(side) + "\n#define b_x_hot " + std::to_string(x_hot) +
                     "\n#define b_y_hot " + std::to_string(y_hot) +
                     "\nstatic unsigned char b_bits[] = {";
  int row_bytes = (side + 7) / 8;
  for (int y = 0; y < side; ++y) {
    for (int byte = 0; byte < row_bytes; ++byte) {
      unsigned value = 0;
      for (int bit = 0; bit < 8; ++bit) {
        int x = byte * 8 + bit;
        value |= x < side && set(x, y) ? 1U << static_cast<unsigned>(bit) : 0U;
      }
      text += std::to_string(value) + (y + 1 == side && byte + 1 == row_bytes ? "};\n" : ",");
    }
  }
  return {text.begin(), text.end()};
}

// Larger X bitmaps reduce as any picture: a single one to the editor's grid, a pair to its
// pixels; the hot spot to its block.
TEST(Fit, LargerXBitmapsAloneAndInPairs) {
  cursor::Shape sample = testing_support::sample_cursors()[0].shape;
  auto cell = [&](int x, int y) { return sample.cursor_mask.at({x / 3, y / 3}); };
  auto source = [&](int x, int y) { return sample.at({x / 3, y / 3}) == Pixel::black; };
  auto mask = [&](int x, int y) { return sample.at({x / 3, y / 3}) != Pixel::screen; };
  cursor::Reading alone = cursor::read_xbm_cursor(xbm_of(48, cell, 2, 5), fit);
  ASSERT_TRUE(alone.ok()) << alone.error;
  EXPECT_EQ(alone.shape, cursor::editor_shape(sample.cursor_mask, {0, 1}));
  cursor::Reading pair =
      cursor::read_xbm_pair(xbm_of(48, source, 47, 47), xbm_of(48, mask, 0, 0), fit);
  ASSERT_TRUE(pair.ok()) << pair.error;
  EXPECT_EQ(testing_support::picture_of(pair.shape), testing_support::picture_of(sample));
  EXPECT_EQ(pair.shape.hot_spot, (cursor::HotSpot{15, 15}));
  EXPECT_EQ(cursor::read_xbm_cursor(xbm_of(48, cell, 0, 0)).error,
            "48 x 48 pixels; a cursor is 16 x 16 (--fit reduces it)");
  EXPECT_EQ(cursor::read_xbm_pair(xbm_of(48, source, 0, 0), xbm_of(32, mask, 0, 0), fit).error,
            "mask: 32 x 32 pixels, the bitmap 48 x 48");
}

}  // namespace
