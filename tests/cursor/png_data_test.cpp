// PNGs that hold more than their pictures need, as hostile files do: image data that inflates
// to far more than the rows the header declares, compressed text before it. No more image
// data is inflated than the rows need, nothing else at all, and the picture still reads.
#include <gtest/gtest.h>
#include <png.h>

#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/png_chunks.h"
#include "cursor/png_picture_data.h"
#include "support/cursor_pictures.h"
#include "support/png_builder.h"

namespace {

using cursor::Bytes;
using testing_support::png_chunk;
using testing_support::png_file;
using testing_support::zlib_stream;

constexpr int largest_side = 256;

cursor::Shape drawn() {
  return testing_support::shape_of({"#*#", "*##*", "..*"});
}

// Compressed text chunks before the image data, each a MiB when inflated.
Bytes text_before(std::size_t count) {
  Bytes text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
  Bytes piece = zlib_stream({}, 1);
  text.insert(text.end(), piece.begin(), piece.end());
  Bytes chunks;
  for (std::size_t i = 0; i < count; ++i) {
    Bytes chunk = png_chunk("zTXt", text);
    chunks.insert(chunks.end(), chunk.begin(), chunk.end());
  }
  return chunks;
}

// A Windows cursor whose one image is this PNG.
Bytes cursor_holding(const Bytes& png) {
  Bytes file{0, 0, 2, 0, 1, 0, 16, 16, 0, 0, 0, 0, 0, 0};
  for (std::size_t value : {png.size(), std::size_t{22}}) {
    for (unsigned shift = 0; shift < 32; shift += 8) {
      file.push_back(static_cast<std::uint8_t>(value >> shift));
    }
  }
  file.insert(file.end(), png.begin(), png.end());
  return file;
}

std::vector<std::string> chunk_types(const Bytes& png) {
  std::vector<std::string> types;
  for (const cursor::PngChunk& chunk : cursor::png_chunks(png)) {
    types.emplace_back(chunk.type);
  }
  return types;
}

struct DataCase {
  std::string name;
  Bytes png;
};

TEST(PngImageData, InflatedOnlyAsFarAsTheRowsNeed) {
  const Bytes rows = testing_support::rgba_rows(drawn());
  const std::vector<DataCase> cases{
      {"plain", png_file({}, zlib_stream(rows))},
      {"64 MiB of zeros after the rows", png_file({}, zlib_stream(rows, 64))},
      {"the zeros in IDAT chunks of 1 KiB", png_file({}, zlib_stream(rows, 64), {}, {}, 1024)},
      {"64 MiB of compressed text before the image data",
       png_file({}, zlib_stream(rows), text_before(64))},
  };
  for (const DataCase& c : cases) {
    cursor::PngForPicture needed = cursor::png_for_picture(c.png, largest_side);
    EXPECT_EQ(needed.inflated, rows.size()) << c.name;
    EXPECT_EQ(needed.error, "") << c.name;
    EXPECT_EQ(chunk_types(needed.png), (std::vector<std::string>{"IHDR", "IDAT", "IEND"}))
        << c.name;
    for (const Bytes& file : {c.png, cursor_holding(c.png)}) {
      cursor::Reading reading = cursor::read_cursor(file);
      ASSERT_TRUE(reading.ok()) << c.name << ": " << reading.error;
      EXPECT_EQ(testing_support::picture_of(reading.shape), testing_support::picture_of(drawn()))
          << c.name;
    }
  }
}

// What lies past the data the rows need is never read: not even a wrong check sum there counts.
// Within it, every fault does.
TEST(PngImageData, OnlyTheDataTheRowsNeedCounts) {
  const Bytes rows = testing_support::rgba_rows(drawn());
  Bytes stream = zlib_stream(rows, 4);
  const std::size_t first = 512;  // the rows deflate to fewer bytes
  Bytes rest(stream.begin() + first, stream.end());
  stream.resize(first);
  Bytes broken_rest = png_file({}, stream, {}, png_chunk("IDAT", rest, false));
  cursor::Reading reading = cursor::read_png(broken_rest);
  EXPECT_TRUE(reading.ok()) << reading.error;

  Bytes short_rows(rows.begin(), rows.end() - 65);
  Bytes garbled = zlib_stream(rows);
  garbled.at(2) = 0xFF;  // the first block's type: reserved
  for (const auto& [name, png] : std::vector<std::pair<std::string, Bytes>>{
           {"a row short", png_file({}, zlib_stream(short_rows))},
           {"garbled data", png_file({}, garbled)},
           {"a wrong check sum within the rows' data", png_file({}, zlib_stream(rows), {}, {}, 8)},
       }) {
    Bytes file = png;
    if (name.starts_with("a wrong")) {
      cursor::PngChunk second = cursor::png_chunks(png).at(2);  // after IHDR and one IDAT
      file.at(second.start + second.size() - 1) ^= 1U;
    }
    reading = cursor::read_png(file);
    EXPECT_FALSE(reading.ok()) << name;
    EXPECT_TRUE(reading.error.starts_with("broken PNG: ")) << name << ": " << reading.error;
  }
}

// The image data a header declares, each pass as libpng's own arithmetic counts its rows and
// columns.
TEST(PngImageData, SizeOfEveryKindOfPicture) {
  struct SizeCase {
    std::uint32_t width;
    std::uint32_t height;
    int bit_depth;
    int colour_type;
    int channels;
  };
  const std::vector<SizeCase> cases{
      {16, 16, 8, 6, 4}, {16, 16, 16, 6, 4}, {17, 5, 1, 0, 1},  {3, 9, 2, 3, 1},
      {1, 1, 4, 0, 1},   {256, 7, 16, 2, 3}, {5, 256, 8, 4, 2}, {32, 32, 16, 4, 2},
  };
  for (const SizeCase& c : cases) {
    const auto pixel_bits =
        static_cast<std::size_t>(c.bit_depth) * static_cast<std::size_t>(c.channels);
    auto row_bytes = [&](std::size_t columns) { return 1 + (columns * pixel_bits + 7) / 8; };
    EXPECT_EQ(cursor::png_image_data_size(c.width, c.height, c.bit_depth, c.colour_type, 0),
              c.height * row_bytes(c.width))
        << c.width << " x " << c.height;
    std::size_t interlaced = 0;
    for (int pass = 0; pass < 7; ++pass) {
      std::uint32_t columns = PNG_PASS_COLS(c.width, pass);
      std::uint32_t rows = PNG_PASS_ROWS(c.height, pass);
      interlaced += columns == 0 ? 0 : rows * row_bytes(columns);
    }
    EXPECT_EQ(cursor::png_image_data_size(c.width, c.height, c.bit_depth, c.colour_type, 1),
              interlaced)
        << c.width << " x " << c.height << " interlaced";
  }
  EXPECT_EQ(cursor::png_image_data_size(16, 16, 3, 6, 0), 0U) << "no such depth";
  EXPECT_EQ(cursor::png_image_data_size(16, 16, 8, 5, 0), 0U) << "no such colour type";
}

// Grey and alpha, in Adam7's seven passes, followed by zeros: read as drawn.
TEST(PngImageData, InterlacedPictureReads) {
  const cursor::Shape shape = testing_support::shape_of({"*#*", ".#.", "##", "", "", "", "*"});
  struct Pass {
    int x, y, step_x, step_y;
  };
  const std::vector<Pass> adam7{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  Bytes rows;
  for (const Pass& pass : adam7) {
    for (int y = pass.y; y < 16; y += pass.step_y) {
      rows.push_back(0);
      for (int x = pass.x; x < 16; x += pass.step_x) {
        cursor::Pixel pixel = shape.at({x, y});
        rows.push_back(pixel == cursor::Pixel::white ? 255 : 0);
        rows.push_back(pixel == cursor::Pixel::screen ? 0 : 255);
      }
    }
  }
  ASSERT_EQ(rows.size(), cursor::png_image_data_size(16, 16, 8, 4, 1));
  Bytes png = png_file({.colour_type = 4, .interlace = 1}, zlib_stream(rows, 16));
  EXPECT_EQ(cursor::png_for_picture(png, largest_side).inflated, rows.size());
  cursor::Reading reading = cursor::read_png(png);
  ASSERT_TRUE(reading.ok()) << reading.error;
  EXPECT_EQ(testing_support::picture_of(reading.shape), testing_support::picture_of(shape));
}

}  // namespace
