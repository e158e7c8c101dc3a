// The input's format comes from its content alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cursor/formats.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Bytes;
using cursor::Format;

struct DetectCase {
  std::string name;
  Bytes bytes;
  Format format = Format::record;
};

void PrintTo(const DetectCase& c, std::ostream* out) {
  *out << c.name;
}

Bytes text(const std::string& content) {
  return {content.begin(), content.end()};
}

Bytes written(Format format, const std::string& name = "cursor") {
  return cursor::write_cursor(format, testing_support::sample_cursors()[0].shape, {name, 1}).bytes;
}

// A record whose 68 bytes are all letters: still a record, for no other format claims it.
Bytes printable_record() {
  return Bytes(68, 'A');
}

std::string picture_titled(const std::string& title) {
  Bytes picture = written(Format::text);
  return title + "\n" + std::string(picture.begin(), picture.end());
}

class Detect : public testing::TestWithParam<DetectCase> {};

TEST_P(Detect, FormatFromContent) {
  EXPECT_EQ(cursor::detect_format(GetParam().bytes), GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(
    Contents, Detect,
    testing::Values(DetectCase{"record", written(Format::record), Format::record},
                    DetectCase{"record_of_letters", printable_record(), Format::record},
                    DetectCase{"png", written(Format::png), Format::png},
                    DetectCase{"xbm", written(Format::xbm), Format::xbm},
                    DetectCase{"xbm_without_defines", text("static char a_bits[] = {0};"),
                               Format::xbm},
                    DetectCase{"text", written(Format::text), Format::text},
                    DetectCase{"text_with_braces_in_its_title",
                               text(picture_titled("my {best} cursor")), Format::text},
                    DetectCase{"c_source", written(Format::c_source), Format::c_source},
                    DetectCase{"c_source_named_like_bits", written(Format::c_source, "a_bits"),
                               Format::c_source},
                    DetectCase{"assembler", written(Format::assembler), Format::assembler},
                    DetectCase{"empty", {}, Format::record}),
    [](const testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

}  // namespace
