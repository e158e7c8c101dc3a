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

// The rows of the picture that `show` prints, " 1  *#......" and so on.
std::vector<std::string> picture_rows(const cursor::Shape& shape) {
  std::string text = cursor::write_text(shape);
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    std::string row = text.substr(at, end - at);
    if (row.size() == 20 && row[2] == ' ' && row[3] == ' ') {
      rows.push_back(row);
    }
    at = end + 1;
  }
  return rows;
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

// The DOS source writers in both layouts: the picture in a comment, and the same record back
// (in the driver's layout the hot spot comes from the two named values).
TEST(SourceRoundTrip, BothLayoutsOfEachLanguageReadBackExactly) {
  std::vector<NamedShape> shapes = testing_support::sample_cursors();
  for (NamedShape& edge : testing_support::edge_shapes()) {
    shapes.push_back(edge);
  }
  for (Format format : {Format::c_source, Format::assembler, Format::pascal, Format::basic}) {
    for (cursor::SourceLayout layout :
         {cursor::SourceLayout::record, cursor::SourceLayout::driver}) {
      for (const NamedShape& shape : shapes) {
        std::string what = std::string(cursor::format_title(format)) +
                           (layout == cursor::SourceLayout::driver ? ", driver: " : ": ") +
                           shape.name;
        cursor::Writing written =
            cursor::write_cursor(format, shape.shape, {.name = "my_arrow", .layout = layout});
        std::string text(written.bytes.begin(), written.bytes.end());
        for (const std::string& row : picture_rows(shape.shape)) {
          EXPECT_NE(text.find(row), std::string::npos) << what << ": no picture row " << row;
        }
        ASSERT_EQ(cursor::detect_format(written.bytes), format) << what;
        cursor::Reading back = cursor::read_cursor(written.bytes);
        ASSERT_TRUE(back.ok()) << what << ": " << back.error << "\n" << text;
        EXPECT_TRUE(back.has_hot_spot) << what;
        EXPECT_EQ(cursor::to_record(back.shape), cursor::to_record(shape.shape)) << what;
      }
    }
  }
}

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
