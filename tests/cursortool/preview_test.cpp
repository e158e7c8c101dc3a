// theme --preview: one sheet of the theme's cursors, each as X draws the theme's own Xcursor file
// at 24 and 48 pixels over white, black and mid-grey, its name above; written with the theme or
// not at all.
#include <png.h>

#include "cursortool/preview.h"
#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using cursortool_testing::ToolTest;
using testing_support::shape_of;

struct Rgb {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  int grey(int x, int y) const {  // the red channel, checked equal to the others
    std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                     3;
    EXPECT_TRUE(pixels[at] == pixels[at + 1] && pixels[at] == pixels[at + 2]) << x << "," << y;
    return pixels[at];
  }
};

Rgb decoded(const std::vector<std::uint8_t>& png) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgb rgb;
  if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) {
    return rgb;
  }
  image.format = PNG_FORMAT_RGB;
  rgb.pixels.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.pixels.data(), 0, nullptr) != 0) {
    rgb.width = static_cast<int>(image.width);
    rgb.height = static_cast<int>(image.height);
  }
  return rgb;
}

std::uint32_t u32(const std::vector<std::uint8_t>& file, std::size_t at) {
  return file.at(at) | file.at(at + 1) << 8U | file.at(at + 2) << 16U |
         static_cast<std::uint32_t>(file.at(at + 3)) << 24U;
}

// The ARGB pixels of the image of this nominal size in an Xcursor file.
std::vector<std::uint32_t> xcursor_image(const std::vector<std::uint8_t>& file, int size) {
  for (std::uint32_t i = 0; i < u32(file, 12); ++i) {
    std::size_t entry = 16 + 12 * static_cast<std::size_t>(i);
    if (u32(file, entry + 4) == static_cast<std::uint32_t>(size)) {
      std::size_t pixels = u32(file, entry + 8) + 36;
      std::vector<std::uint32_t> argb;
      auto count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
      for (std::size_t p = 0; p < count; ++p) {
        argb.push_back(u32(file, pixels + 4 * p));
      }
      return argb;
    }
  }
  return {};
}

using Preview = ToolTest;

TEST_F(Preview, EachCursorAsXDrawsItOverEachBackground) {
  const std::vector<std::pair<std::string, cursor::Shape>> cursors{
      {"left_ptr", testing_support::sample_cursors()[0].shape},
      {"xterm", shape_of({"~~~", ".~", ".~"}, {1, 1})},
      {"zoom-in", shape_of({"*#*#", "#*#*"}, {3, 0})}};
  std::vector<std::string> arguments{"theme", path("t"), "--preview", path("sheet.png")};
  for (const auto& [name, shape] : cursors) {
    arguments.push_back(name + "=" + write_record(name + ".M", shape));
  }
  auto result = run(arguments);
  ASSERT_EQ(result.status, 0) << result.err;
  Rgb sheet = decoded(folder.read("sheet.png"));
  ASSERT_EQ(sheet.width, cursortool::preview_width);
  ASSERT_EQ(sheet.height, 3 * cursortool::preview_row_height);
  for (std::size_t row = 0; row < cursors.size(); ++row) {
    std::vector<std::uint8_t> file = folder.read("t/cursors/" + cursors[row].first);
    int ink = 0;
    for (int y = 0; y < cursortool::preview_name_height; ++y) {
      for (int x = 0; x < sheet.width; ++x) {
        ink += sheet.grey(x, static_cast<int>(row) * cursortool::preview_row_height + y) == 0;
      }
    }
    EXPECT_GT(ink, 20) << "the name of " << cursors[row].first;
    for (std::size_t background = 0; background < 3; ++background) {
      int under = cursortool::preview_backgrounds.at(background);
      for (std::size_t size = 0; size < 2; ++size) {
        int side = cursortool::preview_sizes.at(size);
        std::vector<std::uint32_t> argb = xcursor_image(file, side);
        ASSERT_EQ(argb.size(), static_cast<std::size_t>(side * side));
        cursortool::PreviewPlace place = cursortool::preview_place(row, background, size);
        for (int y = -1; y <= side; ++y) {
          for (int x = -1; x <= side; ++x) {
            bool inside = x >= 0 && y >= 0 && x < side && y < side;
            std::size_t at = inside ? static_cast<std::size_t>(y) * static_cast<std::size_t>(side) +
                                          static_cast<std::size_t>(x)
                                    : 0;
            std::uint32_t pixel = inside ? argb[at] : 0;
            int expected = (pixel >> 24U) == 0 ? under : static_cast<int>(pixel & 0xFFU);
            ASSERT_EQ(sheet.grey(place.x + x, place.y + y), expected)
                << cursors[row].first << " over " << under << " at " << side << ": " << x << ","
                << y;
          }
        }
      }
    }
  }
}

// The sheet is one of the theme's files: refused as they are, never left alone.
TEST_F(Preview, WrittenWithTheThemeOrNotAtAll) {
  std::string a = write_record("A.M", shape_of({"*"}));
  folder.write_text("sheet.png", "mine");
  auto refused = run({"theme", path("t"), "left_ptr=" + a, "--preview", path("sheet.png")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "qvcursor: " + path("sheet.png") + ": exists already (--force to overwrite it)\n");
  EXPECT_FALSE(fs::exists(path("t/cursors/left_ptr")));
  EXPECT_EQ(folder.read("sheet.png"), (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
  auto forced =
      run({"theme", path("t"), "left_ptr=" + a, "--preview", path("sheet.png"), "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(decoded(folder.read("sheet.png")).height, cursortool::preview_row_height);
}

}  // namespace
