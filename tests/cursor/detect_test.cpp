// The input's format comes from its content alone.
#include <gtest/gtest.h>

#include <optional>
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
  std::optional<Format> format;  // nothing: not a cursor file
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

// The first 68 bytes a record, then what a longer file held before the editor saved over it.
Bytes record_saved_over(const std::string& rest) {
  Bytes bytes = written(Format::record);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

Bytes record_saved_over_bytes(const cursor::Shape& shape, const std::string& rest) {
  Bytes bytes = cursor::write_record_file(shape);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

// Every byte FFh, none of them a control character: still no text, for UTF-8 has no FFh.
Bytes all_inverted_record_saved_over(const std::string& rest) {
  cursor::Shape shape;
  shape.cursor_mask = cursor::Grid::filled();
  shape.hot_spot = {-1, -1};
  cursor::Bytes bytes = cursor::write_record_file(shape);
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

// Another kind of file, longer than a record: its signature, then bytes that no text holds.
Bytes file_starting(const std::string& signature, std::size_t size = 200) {
  Bytes bytes = text(signature);
  bytes.resize(size, 0xF0);
  return bytes;
}

// A record whose first bytes are a Windows cursor's (hot spot column 1, row 3), saved over a
// longer file: its top row is clear, which a directory of 65535 images would be.
Bytes record_like_a_windows_cursor() {
  cursor::Shape shape = testing_support::shape_of({"", "", "*#"}, {0, 2});
  return record_saved_over_bytes(shape, std::string(40, '\xAA'));
}

Bytes xbm_with_comment(const std::string& comment) {
  Bytes xbm = written(Format::xbm);
  return text(comment + std::string(xbm.begin(), xbm.end()));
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
    testing::Values(
        DetectCase{"record", written(Format::record), Format::record},
        DetectCase{"record_of_letters", printable_record(), Format::record},
        DetectCase{"png", written(Format::png), Format::png},
        DetectCase{"xbm", written(Format::xbm), Format::xbm},
        DetectCase{"xbm_without_defines", text("static char a_bits[] = {0};"), Format::xbm},
        DetectCase{"text", written(Format::text), Format::text},
        DetectCase{"text_with_braces_in_its_title", text(picture_titled("my {best} cursor")),
                   Format::text},
        DetectCase{"c_source", written(Format::c_source), Format::c_source},
        DetectCase{"c_source_named_like_bits", written(Format::c_source, "a_bits"),
                   Format::c_source},
        DetectCase{"assembler", written(Format::assembler), Format::assembler},
        DetectCase{"text_titled_in_utf8",
                   text(picture_titled("fl\xC3\xA8"
                                       "che.M")),
                   Format::text},
        DetectCase{"xbm_with_a_utf8_comment", xbm_with_comment("/* Jos\xC3\xA9 */\n"), Format::xbm},
        DetectCase{"xbm_with_a_latin1_comment", xbm_with_comment("/* Jos\xE9 */\n"), Format::xbm},
        DetectCase{"record_saved_over_a_longer_file", record_saved_over(std::string(40, '\xAA')),
                   Format::record},
        DetectCase{"record_saved_over_a_text", record_saved_over("hello\n"), Format::record},
        DetectCase{"record_without_control_bytes_saved_over_a_text",
                   all_inverted_record_saved_over("hello\n"), Format::record},
        DetectCase{"record_beginning_as_a_windows_cursor", record_like_a_windows_cursor(),
                   Format::record},
        DetectCase{"record_of_68_bytes_beginning_as_a_bmp", file_starting("BM", 68),
                   Format::record},
        DetectCase{"bmp", file_starting("BM"), std::nullopt},
        DetectCase{"sound", file_starting(std::string("RIFF\x10\x01\0\0WAVE", 12)), std::nullopt},
        DetectCase{"animated_cursor", file_starting(std::string("RIFF\x10\x01\0\0ACON", 12)),
                   Format::ani},
        DetectCase{"gzip", file_starting("\x1F\x8B\x08"), std::nullopt},
        DetectCase{"program",
                   file_starting("\x7F"
                                 "ELF\x02\x01"),
                   std::nullopt},
        DetectCase{"zip", file_starting("PK\x03\x04"), std::nullopt},
        DetectCase{"windows_icon_whose_directory_runs_past_the_end",
                   file_starting(std::string("\0\0\1\0\x14\0", 6)), std::nullopt},
        DetectCase{"plain_text",
                   text("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:"
                        "/usr/sbin:/usr/sbin/nologin\nbin:x:2:2:bin:/bin:\n"),
                   std::nullopt},
        DetectCase{"short_binary", Bytes(40, 0xFF), std::nullopt},
        DetectCase{"one_byte_short_of_a_record", Bytes(67, 0x00), std::nullopt},
        DetectCase{"empty", {}, std::nullopt}),
    [](const testing::TestParamInfo<DetectCase>& info) { return info.param.name; });

}  // namespace
