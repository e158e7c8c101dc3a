// PNGs put together chunk by chunk: the hot spot's text chunk counts only where a PNG reader
// would take it (a good check sum, before the end), and a palette index past the palette is
// said, never read from beyond it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "cursor/formats.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Bytes;

void put_word(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    out.push_back(static_cast<std::uint8_t>(value >> static_cast<unsigned>(shift)));
  }
}

Bytes chunk(const std::string& type, const Bytes& data, bool good_check_sum = true) {
  Bytes out;
  put_word(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(type.begin(), type.end());
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  uLong crc = crc32(0L, body.data(), static_cast<uInt>(body.size()));
  put_word(out, static_cast<std::uint32_t>(crc) ^ (good_check_sum ? 0U : 1U));
  return out;
}

Bytes text_chunk(const std::string& keyword, const std::string& text, bool good = true) {
  Bytes data(keyword.begin(), keyword.end());
  data.push_back(0);
  data.insert(data.end(), text.begin(), text.end());
  return chunk("tEXt", data, good);
}

// A 16 x 16 picture of palette indices (8 bits each) with the palette's colours given.
struct PalettePng {
  std::vector<std::array<std::uint8_t, 3>> palette{{0, 0, 0}, {255, 255, 255}};
  std::vector<std::uint8_t> indices = std::vector<std::uint8_t>(256, 0);
  Bytes before_end;  // chunks just before IEND
  Bytes after_end;   // chunks after IEND

  Bytes bytes() const {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put_word(header, 16);
    put_word(header, 16);
    header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, palette, no interlace
    Bytes colours;
    for (const auto& rgb : palette) {
      colours.insert(colours.end(), rgb.begin(), rgb.end());
    }
    Bytes rows;
    for (std::ptrdiff_t y = 0; y < 16; ++y) {
      rows.push_back(0);  // no filter
      rows.insert(rows.end(), indices.begin() + 16 * y, indices.begin() + 16 * (y + 1));
    }
    Bytes packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf size = packed.size();
    compress(packed.data(), &size, rows.data(), static_cast<uLong>(rows.size()));
    packed.resize(size);
    for (const Bytes& piece : {chunk("IHDR", header), chunk("PLTE", colours), chunk("IDAT", packed),
                               before_end, chunk("IEND", {}), after_end}) {
      png.insert(png.end(), piece.begin(), piece.end());
    }
    return png;
  }
};

TEST(PngHotSpot, TakenOnlyFromAGoodChunkBeforeTheEnd) {
  struct HotSpotCase {
    std::string name;
    Bytes before_end;
    Bytes after_end;
    cursor::HotSpot hot_spot;
    std::vector<std::string> warnings;
  };
  const std::vector<HotSpotCase> cases{
      {"good", text_chunk("Hot spot", "3,4"), {}, {3, 4}, {}},
      {"bad check sum",
       text_chunk("Hot spot", "3,4", false),
       {},
       {0, 0},
       {"the text chunk \"Hot spot\" has a wrong check sum: ignored"}},
      {"after the end",
       {},
       text_chunk("Hot spot", "3,4"),
       {0, 0},
       {"a text chunk \"Hot spot\" after the end of the PNG (IEND): ignored"}},
      {"good one, and another after the end",
       text_chunk("Hot spot", "5,6"),
       text_chunk("Hot spot", "3,4"),
       {5, 6},
       {"a text chunk \"Hot spot\" after the end of the PNG (IEND): ignored"}},
      {"another keyword", text_chunk("Comment", "3,4"), {}, {0, 0}, {}},
  };
  for (const HotSpotCase& c : cases) {
    PalettePng png;
    png.before_end = c.before_end;
    png.after_end = c.after_end;
    cursor::Reading reading = cursor::read_png(png.bytes());
    ASSERT_TRUE(reading.ok()) << c.name << ": " << reading.error;
    EXPECT_EQ(reading.shape.hot_spot, c.hot_spot) << c.name;
    EXPECT_EQ(reading.warnings, c.warnings) << c.name;
  }
}

TEST(PngPalette, IndexPastThePaletteIsAWarning) {
  PalettePng png;
  png.indices[0] = 1;
  png.indices[17] = 7;  // the palette has two colours
  cursor::Reading reading = cursor::read_png(png.bytes());
  ASSERT_TRUE(reading.ok()) << reading.error;
  EXPECT_EQ(reading.shape.at({0, 0}), cursor::Pixel::white);
  ASSERT_FALSE(reading.warnings.empty());
  EXPECT_NE(reading.warnings.front().find("palette"), std::string::npos)
      << reading.warnings.front();
}

}  // namespace
