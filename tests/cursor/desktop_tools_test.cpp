// The desktop formats against tools that no one here wrote: icoutils' icotool lists and
// extracts every image of our Windows cursors and icons, and makes cursors of every depth from our
// PNGs that we read back exactly; x11-apps' xcursorgen makes Xcursor files from our PNGs that we
// read back exactly. Each test skips with a message where its tool is missing.
#include <gtest/gtest.h>
#include <png.h>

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

// icotool's line for each image of a file: "--cursor --index=1 --width=16 ...".
std::string listing(std::string_view kind, const std::vector<int>& sizes,
                    const cursor::Shape* hot_spot_of) {
  std::string lines;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    std::string side = std::to_string(sizes[i]);
    lines.append("--").append(kind).append(" --index=").append(std::to_string(i + 1));
    lines.append(" --width=").append(side).append(" --height=").append(side);
    lines.append(" --bit-depth=1 --palette-size=2");
    if (hot_spot_of != nullptr) {
      // The hot spot in its pixel's cell: x * size / 16, rounded up.
      auto scaled = [&](int value) { return std::to_string((value * sizes[i] + 15) / 16); };
      lines.append(" --hotspot-x=").append(scaled(hot_spot_of->hot_spot.x));
      lines.append(" --hotspot-y=").append(scaled(hot_spot_of->hot_spot.y));
    }
    lines.append("\n");
  }
  return lines;
}

TEST(Icotool, ListsEveryImageOfOurCursorsAndIcons) {
  SKIP_WITHOUT(have_tool("icotool"), "icotool missing (package icoutils)");
  testing_support::TempFolder folder;
  struct SizeCase {
    cursor::WriteOptions options;
    std::vector<int> sizes;
  };
  const std::vector<SizeCase> cases{{{}, {16, 32, 48}},
                                    {{.size = 16}, {16}},
                                    {{.size = 32}, {32}},
                                    {{.sizes = {16, 24, 32, 48, 64}}, {16, 24, 32, 48, 64}},
                                    {{.sizes = {256}}, {256}}};
  for (const NamedShape& shape : every_shape()) {
    cursor::Shape kept = cursor::kept_by(cursor::Format::cur, shape.shape);
    for (const SizeCase& c : cases) {
      fs::path cur =
          folder.write("c.cur", cursor::write_windows_cursor(shape.shape, c.options).bytes);
      EXPECT_EQ(run_tool("icotool -l " + shell_quoted(cur.string())).output,
                listing("cursor", c.sizes, &kept))
          << shape.name << " " << c.sizes.size();
      fs::path ico =
          folder.write("i.ico", cursor::write_windows_icon(shape.shape, c.options).bytes);
      EXPECT_EQ(run_tool("icotool -l " + shell_quoted(ico.string())).output,
                listing("icon", c.sizes, nullptr))
          << shape.name;
    }
  }
}

// The pixels of a PNG icotool extracted, as cursor pixels: transparent, black or white.
std::vector<Pixel> png_pixels(const fs::path& path, int& side) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<Pixel> pixels;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    return pixels;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) == 0) {
    return pixels;
  }
  side = static_cast<int>(image.width);
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    pixels.push_back(rgba[i + 3] < 128 ? Pixel::screen
                     : rgba[i] < 128   ? Pixel::black
                                       : Pixel::white);
  }
  return pixels;
}

// icotool extracts each image of our cursor as a PNG with our pixels drawn by whole pixels
// (source pixel x covers x * size / 16 up to (x + 1) * size / 16), an inverted one as
// transparent (PNG has none).
TEST(Icotool, ExtractsEveryImageOfOurCursors) {
  SKIP_WITHOUT(have_tool("icotool"), "icotool missing (package icoutils)");
  testing_support::TempFolder folder;
  const std::vector<int> sizes{16, 24, 32, 48, 64};
  for (const NamedShape& shape : every_shape()) {
    fs::path cur =
        folder.write("c.cur", cursor::write_windows_cursor(shape.shape, {.sizes = sizes}).bytes);
    fs::remove_all(folder.path() / "out");
    folder.make_folder("out");
    ASSERT_EQ(run_tool("icotool -x -o " + shell_quoted((folder.path() / "out").string()) + " " +
                       shell_quoted(cur.string()))
                  .status,
              0);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      int size = sizes[i];
      std::string name = "c_" + std::to_string(i + 1) + "_" + std::to_string(size) + "x" +
                         std::to_string(size) + "x1.png";
      int side = 0;
      std::vector<Pixel> pixels = png_pixels(folder.path() / "out" / name, side);
      ASSERT_EQ(side, size) << shape.name << " " << name;
      for (int sy = 0; sy < 16; ++sy) {
        for (int sx = 0; sx < 16; ++sx) {
          Pixel expected = shape.shape.at({sx, sy});
          expected = expected == Pixel::inverted ? Pixel::screen : expected;
          for (int y = sy * size / 16; y < (sy + 1) * size / 16; ++y) {
            for (int x = sx * size / 16; x < (sx + 1) * size / 16; ++x) {
              ASSERT_EQ(pixels.at(static_cast<std::size_t>(y * size + x)), expected)
                  << shape.name << " " << size << " at " << x << "," << y;
            }
          }
        }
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
