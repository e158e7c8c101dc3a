// Every format written and read back gives the same 68-byte record: the sample cursors and the
// edge shapes. An X cursor cannot invert, so there the inverted pixels come back black.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Format;
using testing_support::NamedShape;
using testing_support::picture_of;

struct RoundTrip {
  NamedShape cursor;
  Format format = Format::record;
  std::string format_name;
};

void PrintTo(const RoundTrip& c, std::ostream* out) {
  *out << c.cursor.name << " as " << c.format_name;
}

std::vector<RoundTrip> every_shape_in_every_format() {
  const std::vector<std::pair<Format, std::string>> formats{
      {Format::record, "M"}, {Format::xbm, "xbm"},    {Format::png, "png"},
      {Format::text, "txt"}, {Format::c_source, "c"}, {Format::assembler, "asm"}};
  std::vector<NamedShape> shapes = testing_support::sample_cursors();
  for (NamedShape& edge : testing_support::edge_shapes()) {
    shapes.push_back(edge);
  }
  std::vector<RoundTrip> cases;
  for (const NamedShape& shape : shapes) {
    for (const auto& [format, name] : formats) {
      cases.push_back({shape, format, name});
    }
  }
  return cases;
}

// What the format keeps of the cursor: everything, except an X cursor's inverted pixels.
cursor::Shape expected_back(const RoundTrip& c) {
  cursor::Shape shape = c.cursor.shape;
  if (c.format == Format::xbm) {
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        if (shape.at({x, y}) == cursor::Pixel::inverted) {
          shape.put({x, y}, cursor::Pixel::black);
        }
      }
    }
  }
  return shape;
}

class FormatRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(FormatRoundTrip, GivesTheSameRecord) {
  const RoundTrip& c = GetParam();
  cursor::Writing written = cursor::write_cursor(c.format, c.cursor.shape, {"round_trip", 1});
  ASSERT_TRUE(written.ok()) << written.error;
  ASSERT_EQ(cursor::detect_format(written.bytes), c.format);
  cursor::Reading back = c.format == Format::xbm
                             ? cursor::read_xbm_pair(written.bytes, written.mask_bytes)
                             : cursor::read_cursor(written.bytes);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_TRUE(back.warnings.empty());
  cursor::Shape expected = expected_back(c);
  EXPECT_EQ(picture_of(back.shape), picture_of(expected));
  EXPECT_EQ(cursor::to_record(back.shape), cursor::to_record(expected));
  bool has_inverted = c.cursor.shape.count(cursor::Pixel::inverted) > 0;
  EXPECT_EQ(written.warnings.size(), c.format == Format::xbm && has_inverted ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(SamplesAndEdges, FormatRoundTrip,
                         testing::ValuesIn(every_shape_in_every_format()),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                           return info.param.cursor.name + "_as_" + info.param.format_name;
                         });

TEST(PngRoundTrip, ScaledPictureReadsAsAnotherSize) {
  cursor::Writing written = cursor::write_png(testing_support::sample_cursors()[0].shape, 4);
  ASSERT_TRUE(written.ok());
  cursor::Reading back = cursor::read_png(written.bytes);
  EXPECT_EQ(back.error, "PNG of 64 x 64 pixels; a cursor is 16 x 16");
}

TEST(TextRoundTrip, HandEditedPictureWithoutRowNumbersOrRuler) {
  std::string text = "ARROW, edited\nhot spot: column 2, row 3\n";
  for (int row = 0; row < 16; ++row) {
    text += row == 0 ? "*#~.............\n" : "................\n";
  }
  cursor::Reading back =
      cursor::read_text(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.shape, testing_support::shape_of({"*#~"}, {1, 2}));
}

}  // namespace
