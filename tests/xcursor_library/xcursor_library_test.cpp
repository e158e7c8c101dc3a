// libXcursor, X's own reader, loads the Xcursor files qvcursor writes with the same picture and
// hot spot at each nominal size desktops ask for (16, 24, 32, 48, 64), and finds the cursors of a
// theme made by `qvcursor theme` by their names and their usual aliases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cursor/formats.h"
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

TEST(XcursorLibrary, FindsTheCursorsOfOurThemeByNameAndAlias) {
  testing_support::TempFolder folder;
  // Read once, at the library's first look at a theme: this test's folder only.
  ::setenv("XCURSOR_PATH", (folder.path() / "icons").c_str(), 1);
  std::vector<NamedShape> samples = testing_support::sample_cursors();
  std::vector<std::string> arguments{"theme", (folder.path() / "icons" / "qvtest").string(),
                                     "--aliases"};
  const std::vector<std::string> names{"left_ptr", "crosshair", "xterm", "hand2", "watch"};
  for (std::size_t i = 0; i < names.size(); ++i) {
    cursor::Bytes record = cursor::write_record_file(samples[i].shape);
    arguments.push_back(names[i] + "=" + folder.write(samples[i].name + ".M", record).string());
  }
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  cursortool::Console console{in, out, err, false};
  ASSERT_EQ(static_cast<int>(cursortool::run_qvcursor(arguments, console)), 0) << err.str();
  const std::vector<std::pair<std::string, std::size_t>> lookups{
      {"left_ptr", 0},  {"default", 0}, {"arrow", 0}, {"top_left_arrow", 0},
      {"crosshair", 1}, {"xterm", 2},   {"text", 2},  {"hand2", 3},
      {"pointer", 3},   {"watch", 4},   {"wait", 4}};
  for (const auto& [name, sample] : lookups) {
    for (unsigned size : {16U, 24U, 48U}) {
      XcursorImages* images =
          XcursorLibraryLoadImages(name.c_str(), "qvtest", static_cast<int>(size));
      ASSERT_NE(images, nullptr) << name;
      expect_image(*images->images[0], samples[sample].shape, size, name);
      XcursorImagesDestroy(images);
    }
  }
  EXPECT_EQ(XcursorLibraryLoadImages("fleur", "qvtest", 16), nullptr) << "not in the theme";
}

}  // namespace
