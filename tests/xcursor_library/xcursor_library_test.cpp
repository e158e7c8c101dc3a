// libXcursor, X's own reader, loads the Xcursor files qvcursor writes with the same picture and
// hot spot at each nominal size desktops ask for (16, 24, 32, 48, 64), and finds the cursors of a
// theme made by `qvcursor theme` by every name of the table of names, falling back through the
// theme it inherits.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor_path.h"
#include "cursortool/cursor_names.h"
#include "cursortool/tool.h"
#include "support/cursor_pictures.h"
#include "support/temp_folder.h"

// Last: X's headers define None and Status as macros, names GoogleTest and qvcursor use.
#include <X11/Xcursor/Xcursor.h>

namespace {

using cursor::Pixel;
using testing_support::NamedShape;

std::uint32_t argb_of(Pixel pixel) {
  return pixel == Pixel::screen ? 0U : pixel == Pixel::white ? 0xFFFFFFFFU : 0xFF000000U;
}

// The source pixel whose cell holds pixel `at` of an image `size` a side: source pixel s covers
// s * size / 16 up to (s + 1) * size / 16.
int cell_of(unsigned at, unsigned size) {
  int cell = 0;
  while ((static_cast<unsigned>(cell) + 1) * size / 16 <= at) {
    ++cell;
  }
  return cell;
}

// The image as X loads it is the cursor as the format keeps it, `size` pixels a side, drawn by
// whole pixels; the hot spot lies in its pixel's cell, and scaled back alone it is that pixel.
void expect_image(const XcursorImage& image, const cursor::Shape& shape, unsigned size,
                  const std::string& what) {
  cursor::Shape kept = cursor::kept_by(cursor::Format::xcursor, shape);
  ASSERT_EQ(image.width, size) << what;
  ASSERT_EQ(image.height, size) << what;
  EXPECT_EQ(cell_of(image.xhot, size), kept.hot_spot.x) << what << " " << size;
  EXPECT_EQ(cell_of(image.yhot, size), kept.hot_spot.y) << what << " " << size;
  EXPECT_EQ(static_cast<int>(image.xhot * 16 / size), kept.hot_spot.x) << what << " " << size;
  EXPECT_EQ(static_cast<int>(image.yhot * 16 / size), kept.hot_spot.y) << what << " " << size;
  for (unsigned y = 0; y < size; ++y) {
    for (unsigned x = 0; x < size; ++x) {
      Pixel pixel = kept.at({cell_of(x, size), cell_of(y, size)});
      ASSERT_EQ(image.pixels[y * size + x], argb_of(pixel))
          << what << " " << size << " at " << x << "," << y;
    }
  }
}

// Asked for each of the sizes desktops use, X gets an image of exactly that size.
TEST(XcursorLibrary, LoadsOurFilesAtEverySize) {
  testing_support::TempFolder folder;
  std::vector<NamedShape> shapes = testing_support::sample_cursors();
  for (NamedShape& edge : testing_support::edge_shapes()) {
    shapes.push_back(edge);
  }
  for (const NamedShape& shape : shapes) {
    std::filesystem::path file =
        folder.write(shape.name, cursor::write_xcursor(shape.shape, {}).bytes);
    for (int size : {16, 24, 32, 48, 64}) {
      XcursorImages* images = XcursorFilenameLoadImages(file.c_str(), size);
      ASSERT_NE(images, nullptr) << shape.name;
      ASSERT_EQ(images->nimage, 1) << shape.name;
      expect_image(*images->images[0], shape.shape, static_cast<unsigned>(size), shape.name);
      XcursorImagesDestroy(images);
    }
  }
}

// Themes in the one folder of XCURSOR_PATH.
class XcursorThemes : public testing::Test {
 protected:
  static testing_support::TempFolder& folder() { return xcursor_testing::cursor_path_folder(); }
  static void SetUpTestSuite() { folder(); }

  static std::filesystem::path theme_path(const std::string& theme) {
    return folder().path() / "icons" / theme;
  }

  // qvcursor theme THEME with these cursors (NAME and shape each) and options.
  static void make_theme(const std::string& theme,
                         const std::vector<std::pair<std::string, cursor::Shape>>& cursors,
                         const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"theme", theme_path(theme).string(), "--force"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    for (const auto& [name, shape] : cursors) {
      cursor::Bytes record = cursor::write_record_file(shape);
      std::string file =
          folder().write(std::string(theme).append("-").append(name).append(".M"), record).string();
      arguments.push_back(std::string(name).append("=").append(file));
    }
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    cursortool::Console console{in, out, err, false};
    ASSERT_EQ(static_cast<int>(cursortool::run_qvcursor(arguments, console)), 0) << err.str();
  }

  static void expect_cursor(const std::string& theme, const std::string& name,
                            const cursor::Shape& shape) {
    for (unsigned size : {16U, 24U, 48U}) {
      XcursorImages* images =
          XcursorLibraryLoadImages(name.c_str(), theme.c_str(), static_cast<int>(size));
      ASSERT_NE(images, nullptr) << theme << "/" << name;
      expect_image(*images->images[0], shape, size, std::string(theme).append("/").append(name));
      XcursorImagesDestroy(images);
    }
  }
};

TEST_F(XcursorThemes, FindTheCursorsOfOurThemeByNameAndAlias) {
  std::vector<NamedShape> samples = testing_support::sample_cursors();
  const std::vector<std::string> names{"left_ptr", "crosshair", "xterm", "hand2", "watch"};
  std::vector<std::pair<std::string, cursor::Shape>> cursors;
  for (std::size_t i = 0; i < names.size(); ++i) {
    cursors.emplace_back(names[i], samples[i].shape);
  }
  make_theme("qvtest", cursors, {"--aliases"});
  const std::vector<std::pair<std::string, std::size_t>> lookups{
      {"left_ptr", 0},  {"default", 0}, {"arrow", 0}, {"top_left_arrow", 0},
      {"crosshair", 1}, {"xterm", 2},   {"text", 2},  {"hand2", 3},
      {"pointer", 3},   {"watch", 4},   {"wait", 4}};
  for (const auto& [name, sample] : lookups) {
    expect_cursor("qvtest", name, samples[sample].shape);
  }
  EXPECT_EQ(XcursorLibraryLoadImages("fleur", "qvtest", 16), nullptr) << "not in the theme";
}

// One cursor for each row of the table, each its own picture: X finds every name of the table.
TEST_F(XcursorThemes, FindEveryNameOfTheTable) {
  std::vector<std::pair<std::string, cursor::Shape>> cursors;
  for (const cursortool::CursorNames& row : cursortool::cursor_names()) {
    auto at = static_cast<int>(cursors.size());
    cursor::Shape shape;
    shape.put({at % 16, at / 16}, Pixel::white);
    cursors.emplace_back(std::string(row.name), shape);
  }
  make_theme("every", cursors, {"--aliases"});
  std::size_t names = 0;
  for (std::size_t i = 0; i < cursors.size(); ++i) {
    for (std::string_view name : cursortool::names_of(cursortool::cursor_names()[i])) {
      expect_cursor("every", std::string(name), cursors[i].second);
      ++names;
    }
  }
  EXPECT_GT(names, 150U) << "every name, not the rows alone";
}

// What a theme has not comes from the one its index.theme inherits.
TEST_F(XcursorThemes, FallBackThroughTheThemeInherited) {
  cursor::Shape own = testing_support::sample_cursors()[0].shape;
  cursor::Shape inherited = testing_support::sample_cursors()[1].shape;
  make_theme("base", {{"fleur", inherited}, {"left_ptr", inherited}}, {});
  make_theme("mine", {{"left_ptr", own}}, {"--inherits", "base"});
  expect_cursor("mine", "left_ptr", own);
  expect_cursor("mine", "fleur", inherited);
  EXPECT_EQ(XcursorLibraryLoadImages("watch", "mine", 16), nullptr) << "in neither";
}

// A cursor given as a list of frames is an animation: X loads one image a frame at each size,
// in order, each with the delay asked for.
TEST_F(XcursorThemes, LoadAnAnimatedCursorWithItsFramesAndDelays) {
  std::vector<NamedShape> samples = testing_support::sample_cursors();
  std::vector<std::string> files;
  for (std::size_t i = 0; i < 3; ++i) {
    files.push_back(
        folder()
            .write("frame" + std::to_string(i) + ".M", cursor::write_record_file(samples[i].shape))
            .string());
  }
  std::vector<std::string> arguments{
      "theme",   theme_path("busy").string(),
      "--force", "--delay",
      "150",     "watch=" + files[0] + "," + files[1] + "," + files[2]};
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  cursortool::Console console{in, out, err, false};
  ASSERT_EQ(static_cast<int>(cursortool::run_qvcursor(arguments, console)), 0) << err.str();
  for (unsigned size : {16U, 24U, 48U}) {
    XcursorImages* images = XcursorLibraryLoadImages("watch", "busy", static_cast<int>(size));
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->nimage, 3) << size;
    for (int i = 0; i < 3; ++i) {
      const XcursorImage& image = *images->images[i];
      expect_image(image, samples[static_cast<std::size_t>(i)].shape, size,
                   "frame " + std::to_string(i));
      EXPECT_EQ(image.delay, 150U) << size << " frame " << i;
    }
    XcursorImagesDestroy(images);
  }
}

// The table holds every name of X's cursor font, which the library knows.
TEST(XcursorLibrary, TheTableHoldsEveryNameOfTheCursorFont) {
  std::set<int> shapes;
  for (const cursortool::CursorNames& row : cursortool::cursor_names()) {
    for (std::string_view name : cursortool::names_of(row)) {
      int shape = XcursorLibraryShape(std::string(name).c_str());
      if (shape >= 0) {
        shapes.insert(shape);
      }
    }
  }
  EXPECT_EQ(shapes.size(), 77U) << "the glyphs of the cursor font, two each";
}

}  // namespace
