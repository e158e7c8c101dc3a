// Every format of the table written and read back gives the same 68-byte record: the sample
// cursors and the edge shapes, but for what a format cannot keep.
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
  std::vector<NamedShape> shapes = testing_support::sample_cursors();
  for (NamedShape& edge : testing_support::edge_shapes()) {
    shapes.push_back(edge);
  }
  std::vector<RoundTrip> cases;
  for (const NamedShape& shape : shapes) {
    for (const cursor::FormatInfo& format : cursor::formats()) {
      cases.push_back({shape, format.format, std::string(format.name)});
    }
  }
  return cases;
}

class FormatRoundTrip : public testing::TestWithParam<RoundTrip> {};

// What the format cannot keep (an X cursor's inverted pixels, a hot spot outside the picture
// where the format holds none) comes back as the format's row says, and only then with a
// warning.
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
  cursor::Shape expected = cursor::kept_by(c.format, c.cursor.shape);
  EXPECT_EQ(picture_of(back.shape), picture_of(expected));
  EXPECT_EQ(cursor::to_record(back.shape), cursor::to_record(expected));
  EXPECT_EQ(written.warnings.empty(), expected == c.cursor.shape);
}

INSTANTIATE_TEST_SUITE_P(SamplesAndEdges, FormatRoundTrip,
                         testing::ValuesIn(every_shape_in_every_format()),
                         [](const testing::TestParamInfo<RoundTrip>& info) {
                           return info.param.cursor.name + "_as_" + info.param.format_name;
                         });

// A scaled PNG is another size: refused, unless --fit reduces it, which gives the cursor back.
TEST(PngRoundTrip, ScaledPictureReadsBackOnlyWithFit) {
  for (const auto& sample : testing_support::sample_cursors()) {
    cursor::Writing written = cursor::write_png(sample.shape, 4);
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(cursor::read_png(written.bytes).error,
              "PNG of 64 x 64 pixels; a cursor is 16 x 16 (--fit reduces it)");
    cursor::Reading fitted = cursor::read_png(written.bytes, {.fit = true});
    ASSERT_TRUE(fitted.ok()) << fitted.error;
    EXPECT_EQ(fitted.shape, sample.shape) << sample.name;
    EXPECT_TRUE(fitted.warnings.empty());
  }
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
