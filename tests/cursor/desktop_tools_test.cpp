// The desktop formats against tools that no one here wrote: icoutils' icotool lists and
// extracts our Windows cursors and icons, and makes cursors of every depth from our PNGs that we
// read back exactly; x11-apps' xcursorgen makes Xcursor files from our PNGs that we read back
// exactly. Each test skips with a message where its tool is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "support/cursor_pictures.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using cursor::Pixel;
using testing_support::have_tool;
using testing_support::NamedShape;
using testing_support::run_tool;
using testing_support::shell_quoted;

cursor::Bytes file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<NamedShape> every_shape() {
  std::vector<NamedShape> shapes = testing_support::sample_cursors();
  for (NamedShape& edge : testing_support::edge_shapes()) {
    shapes.push_back(edge);
  }
  return shapes;
}

// The shapes the PNG-made cursors can hold: no inverted pixel, the hot spot inside.
std::vector<NamedShape> shapes_without_inverted_pixels() {
  std::vector<NamedShape> shapes;
  for (const NamedShape& shape : every_shape()) {
    if (shape.shape.count(Pixel::inverted) == 0) {
      shapes.push_back({shape.name, cursor::kept_by(cursor::Format::cur, shape.shape)});
    }
  }
  return shapes;
}

std::string hot_spot_options(const cursor::Shape& shape, int scale) {
  return " --hotspot-x=" + std::to_string(shape.hot_spot.x * scale) +
         " --hotspot-y=" + std::to_string(shape.hot_spot.y * scale);
}

TEST(Icotool, ListsOurCursorsAndIcons) {
  SKIP_WITHOUT(have_tool("icotool"), "icotool missing (package icoutils)");
  testing_support::TempFolder folder;
  for (const NamedShape& shape : every_shape()) {
    cursor::Shape kept = cursor::kept_by(cursor::Format::cur, shape.shape);
    for (int size : {16, 32}) {
      fs::path cur = folder.write(shape.name + ".cur",
                                  cursor::write_windows_cursor(shape.shape, {"c", 1, size}).bytes);
      std::string side = std::to_string(size);
      EXPECT_EQ(run_tool("icotool -l " + shell_quoted(cur.string())).output,
                std::string("--cursor --index=1 --width=")
                    .append(side)
                    .append(" --height=")
                    .append(side)
                    .append(" --bit-depth=1 --palette-size=2")
                    .append(hot_spot_options(kept, size / 16))
                    .append("\n"))
          << shape.name << " " << size;
    }
    fs::path ico =
        folder.write(shape.name + ".ico", cursor::write_windows_icon(shape.shape, {}).bytes);
    EXPECT_EQ(run_tool("icotool -l " + shell_quoted(ico.string())).output,
              "--icon --index=1 --width=32 --height=32 --bit-depth=1 --palette-size=2\n")
        << shape.name;
  }
}

// icotool's PNG of our cursor has our pixels, an inverted one as transparent (PNG has none).
TEST(Icotool, ExtractsOurPicture) {
  SKIP_WITHOUT(have_tool("icotool"), "icotool missing (package icoutils)");
  testing_support::TempFolder folder;
  for (const NamedShape& shape : every_shape()) {
    fs::path cur = folder.write("c.cur", cursor::write_windows_cursor(shape.shape, {}).bytes);
    fs::remove_all(folder.path() / "out");
    folder.make_folder("out");
    ASSERT_EQ(run_tool("icotool -x -o " + shell_quoted((folder.path() / "out").string()) + " " +
                       shell_quoted(cur.string()))
                  .status,
              0);
    cursor::Reading png =
        cursor::read_png(file_bytes(folder.path() / "out" / "c_1_32x32x1.png"), {.fit = true});
    ASSERT_TRUE(png.ok()) << shape.name << ": " << png.error;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        Pixel expected = shape.shape.at({x, y});
        EXPECT_EQ(png.shape.at({x, y}), expected == Pixel::inverted ? Pixel::screen : expected)
            << shape.name << " at " << x << "," << y;
      }
    }
  }
}

TEST(Icotool, CursorsMadeFromOurPngsOfEveryDepthReadBackExactly) {
  SKIP_WITHOUT(have_tool("icotool"), "icotool missing (package icoutils)");
  testing_support::TempFolder folder;
  for (const NamedShape& shape : shapes_without_inverted_pixels()) {
    fs::path png = folder.write("c.png", cursor::write_png(shape.shape, 1).bytes);
    // Bitmaps of each depth, and the PNG itself stored as the image.
    for (std::string depth : {"-b 1", "-b 4", "-b 8", "-b 24", "-b 32", "--raw="}) {
      fs::path cur = folder.path() / "made.cur";
      fs::remove(cur);
      std::string command = "icotool -c --cursor" + hot_spot_options(shape.shape, 1) + " -o " +
                            shell_quoted(cur.string()) + " " + depth +
                            (depth.ends_with("=") ? "" : " ") + shell_quoted(png.string()) +
                            " 2>&1";
      testing_support::ToolRun made = run_tool(command);
      ASSERT_EQ(made.status, 0) << command << ": " << made.output;
      cursor::Reading back = cursor::read_cursor(file_bytes(cur));
      ASSERT_TRUE(back.ok()) << shape.name << " " << depth << ": " << back.error;
      EXPECT_EQ(cursor::to_record(back.shape), cursor::to_record(shape.shape))
          << shape.name << " " << depth;
      EXPECT_TRUE(back.warnings.empty()) << shape.name << " " << depth;
    }
  }
}

// xcursorgen takes lines "SIZE X-HOT Y-HOT PNG": here 16 and, from the PNG scaled twice, 32.
TEST(Xcursorgen, FilesMadeFromOurPngsReadBackExactly) {
  SKIP_WITHOUT(have_tool("xcursorgen"), "xcursorgen missing (package x11-apps)");
  testing_support::TempFolder folder;
  for (const NamedShape& shape : shapes_without_inverted_pixels()) {
    fs::path small = folder.write("c16.png", cursor::write_png(shape.shape, 1).bytes);
    fs::path large = folder.write("c32.png", cursor::write_png(shape.shape, 2).bytes);
    const cursor::HotSpot& hot = shape.shape.hot_spot;
    fs::path config = folder.write_text(
        "c.cfg", "16 " + std::to_string(hot.x) + " " + std::to_string(hot.y) + " " +
                     small.string() + "\n32 " + std::to_string(2 * hot.x) + " " +
                     std::to_string(2 * hot.y) + " " + large.string() + "\n");
    fs::path made = folder.path() / "made";
    ASSERT_EQ(
        run_tool("xcursorgen " + shell_quoted(config.string()) + " " + shell_quoted(made.string()))
            .status,
        0);
    for (int size : {16, 32}) {
      cursor::Reading back = cursor::read_cursor(file_bytes(made), {.size = size});
      ASSERT_TRUE(back.ok()) << shape.name << ": " << back.error;
      EXPECT_EQ(cursor::to_record(back.shape), cursor::to_record(shape.shape))
          << shape.name << " " << size;
      EXPECT_TRUE(back.warnings.empty()) << shape.name;
    }
  }
}

}  // namespace
