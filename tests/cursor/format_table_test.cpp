// The format table: each extension and name leads to its format, and no two rows share one.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "cursor/formats.h"
#include "support/cursor_pictures.h"

namespace {

using cursor::Format;

struct ExtensionCase {
  std::string extension;
  std::optional<Format> format;
};

std::string lower_case(std::string_view text) {
  std::string lower;
  for (char c : text) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return lower;
}

TEST(FormatTable, EachExtensionLeadsToItsFormat) {
  const std::vector<ExtensionCase> cases{
      {"M", Format::record},      {"m", Format::record},      {"xbm", Format::xbm},
      {"XBM", Format::xbm},       {"png", Format::png},       {"txt", Format::text},
      {"c", Format::c_source},    {"h", Format::c_source},    {"H", Format::c_source},
      {"asm", Format::assembler}, {"inc", Format::assembler}, {"bmp", std::nullopt},
      {"", std::nullopt},         {"mm", std::nullopt},       {"xb", std::nullopt},
  };
  for (const ExtensionCase& c : cases) {
    EXPECT_EQ(cursor::format_of_extension(c.extension), c.format) << "." << c.extension;
    if (c.format) {
      EXPECT_EQ(cursor::format_named(c.extension), c.format) << "--to " << c.extension;
    }
  }
}

TEST(FormatTable, NamesAndExtensionsBelongToOneRowEach) {
  std::set<std::string> seen;
  for (const cursor::FormatInfo& info : cursor::formats()) {
    EXPECT_EQ(&cursor::format_info(info.format), &info) << info.name;
    EXPECT_EQ(cursor::format_named(info.name), info.format) << info.name;
    EXPECT_TRUE(info.read != nullptr && info.write != nullptr) << info.name;
    EXPECT_FALSE(info.title.empty() || info.usage.empty() || info.manual.empty()) << info.name;
    std::set<std::string> own{lower_case(info.name)};
    for (std::string_view extension : info.extensions) {
      own.insert(lower_case(extension));
    }
    for (const std::string& name : own) {
      EXPECT_TRUE(seen.insert(name).second) << name << " names two formats";
    }
  }
}

// What a row writes is taken for that row's format again, whatever the cursor.
TEST(FormatTable, EachWriterIsDetectedAsItsOwnFormat) {
  for (const cursor::FormatInfo& info : cursor::formats()) {
    for (const auto& sample : testing_support::sample_cursors()) {
      cursor::Writing written = info.write(sample.shape, {"sample", 1});
      ASSERT_TRUE(written.ok()) << info.name << ": " << written.error;
      EXPECT_EQ(cursor::detect_format(written.bytes), info.format)
          << info.name << " " << sample.name;
    }
  }
}

}  // namespace
