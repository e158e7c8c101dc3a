// PNGs from other programs: colours other than the four are taken as the nearest, with a
// warning; half-transparent pixels by their opacity.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <vector>

#include "cursor/formats.h"

namespace {

using cursor::Pixel;

// Builds one 16 x 16 PNG in memory with a case of the table in each of the first pixels of the top
// row, reads it with read_png and compares pixel by pixel. A case's exact flag has no part in the
// pixel expected; it only decides how many pixels the single warning must count.
struct ColourCase {
  std::array<std::uint8_t, 4> rgba;
  Pixel pixel;
  bool exact;
};

cursor::Bytes png_of(const std::vector<ColourCase>& cases) {
  // Zeros are fully transparent, so the pixels past the cases read as screen and add nothing to
  // the warning's count.
  std::vector<std::uint8_t> pixels(std::size_t{16} * 16 * 4, 0);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Case i goes to row 0, column i, at four bytes each: case 3 starts at byte 12. The test looks
    // along row 0 only, so the table can hold 16 cases at most.
    std::copy(cases[i].rgba.begin(), cases[i].rgba.end(), pixels.begin() + 4 * i);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = 16;
  image.height = 16;
  image.format = PNG_FORMAT_RGBA;
  cursor::Bytes bytes(PNG_IMAGE_PNG_SIZE_MAX(image));
  // Goes in as the buffer's upper bound and comes out as the bytes written, hence the resize
  // below.
  png_alloc_size_t size = bytes.size();
  EXPECT_NE(png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr),
            0);
  bytes.resize(size);
  return bytes;
}

TEST(PngColours, NearestOfTheFourWithAWarningForTheOthers) {
  const std::vector<ColourCase> cases{
      {{0, 0, 0, 255}, Pixel::black, true},          {{255, 255, 255, 255}, Pixel::white, true},
      {{255, 0, 255, 255}, Pixel::inverted, true},   {{0, 0, 0, 0}, Pixel::screen, true},
      {{255, 255, 255, 0}, Pixel::screen, true},  // any colour, fully transparent
      {{90, 90, 90, 255}, Pixel::black, false},      {{200, 200, 200, 255}, Pixel::white, false},
      {{230, 20, 210, 255}, Pixel::inverted, false}, {{0, 0, 255, 255}, Pixel::black, false},
      {{0, 0, 0, 100}, Pixel::screen, false},       // mostly transparent
      {{255, 255, 255, 200}, Pixel::white, false},  // mostly opaque
  };
  cursor::Reading reading = cursor::read_png(png_of(cases));
  ASSERT_TRUE(reading.ok()) << reading.error;
  int approximate = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(reading.shape.at({static_cast<int>(i), 0}), cases[i].pixel) << "pixel " << i;
    // Six of the eleven cases are not exact, so the warning starts with 6.
    approximate += cases[i].exact ? 0 : 1;
  }
  EXPECT_EQ(reading.warnings,
            std::vector<std::string>{std::to_string(approximate) +
                                     " pixels of other colours taken as the nearest of "
                                     "transparent, black, white and magenta (inverted)"});
  EXPECT_EQ(reading.shape.hot_spot, (cursor::HotSpot{0, 0}))
      << "no hot spot chunk: column 1, row 1";
}

}  // namespace
