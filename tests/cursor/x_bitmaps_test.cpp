// Real X bitmaps that no one here wrote (the xbitmaps package), read here and by bmtoa (x11-apps)
// pixel by pixel; the X bitmaps and PNGs written here, read by bmtoa and by netpbm's pngtopnm.
// Each test skips with a message where its tools or files are missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "support/cursor_pictures.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using cursor::Pixel;
using testing_support::have_tool;
using testing_support::run_tool;
using testing_support::shell_quoted;

const fs::path bitmaps_folder = "/usr/include/X11/bitmaps";

cursor::Bytes file_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// bmtoa's picture of a bitmap: one text row a pixel row, "#" set, "-" clear.
std::vector<std::string> bmtoa_rows(const fs::path& path) {
  auto run = run_tool("bmtoa " + shell_quoted(path.string()) + " 2>/dev/null");
  std::vector<std::string> rows;
  std::size_t start = 0;
  while (run.status == 0 && start < run.output.size()) {
    std::size_t end = run.output.find('\n', start);
    end = end == std::string::npos ? run.output.size() : end;
    rows.push_back(run.output.substr(start, end - start));
    start = end + 1;
  }
  return rows;
}

bool is_cursor_size(const std::vector<std::string>& rows) {
  return rows.size() == 16 && rows[0].size() == 16;
}

// The #define NAME_x_hot / _y_hot values, read here with sscanf alone.
cursor::HotSpot defined_hot_spot(const fs::path& path) {
  cursor::HotSpot hot;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::array<char, 128> name{};
    int value = 0;
    if (std::sscanf(line.c_str(), "#define %127s %d", name.data(), &value) == 2) {
      std::string defined = name.data();
      if (defined.ends_with("_x_hot")) {
        hot.x = static_cast<std::int16_t>(value);
      } else if (defined.ends_with("_y_hot")) {
        hot.y = static_cast<std::int16_t>(value);
      }
    }
  }
  return hot;
}

TEST(XBitmaps, EveryBitmapReadsAsBmtoaSeesItOrIsRefusedForItsSize) {
  SKIP_WITHOUT(have_tool("bmtoa"), "bmtoa missing (package x11-apps)");
  SKIP_WITHOUT(fs::is_directory(bitmaps_folder),
               "no " + bitmaps_folder.string() + " (package xbitmaps)");
  int cursor_sized = 0;
  for (const auto& entry : fs::directory_iterator(bitmaps_folder)) {
    std::vector<std::string> rows = bmtoa_rows(entry.path());
    if (rows.empty()) {
      continue;
    }
    text::Parsed<cursor::Bitmap> reading = cursor::read_xbm(file_bytes(entry.path()));
    if (!is_cursor_size(rows)) {
      EXPECT_NE(reading.error.find("pixels; a cursor is 16 x 16"), std::string::npos)
          << entry.path() << ": " << reading.error;
      continue;
    }
    ++cursor_sized;
    ASSERT_TRUE(reading.ok()) << entry.path() << ": " << reading.error;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        bool set = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
        EXPECT_EQ(reading.value.bits.at({x, y}), set) << entry.path() << " at " << x << "," << y;
      }
    }
  }
  EXPECT_GE(cursor_sized, 10);
}

TEST(XBitmaps, CursorPairsShowBlackSourceOnWhiteWithinTheirMasks) {
  SKIP_WITHOUT(have_tool("bmtoa"), "bmtoa missing (package x11-apps)");
  SKIP_WITHOUT(fs::is_directory(bitmaps_folder),
               "no " + bitmaps_folder.string() + " (package xbitmaps)");
  const std::vector<std::pair<std::string, std::string>> pairs{{"left_ptr", "left_ptrmsk"},
                                                               {"right_ptr", "right_ptrmsk"},
                                                               {"cntr_ptr", "cntr_ptrmsk"},
                                                               {"opendot", "opendotMask"},
                                                               {"star", "starMask"}};
  for (const auto& [source, mask] : pairs) {
    fs::path source_path = bitmaps_folder / source;
    fs::path mask_path = bitmaps_folder / mask;
    std::vector<std::string> source_rows = bmtoa_rows(source_path);
    std::vector<std::string> mask_rows = bmtoa_rows(mask_path);
    ASSERT_TRUE(is_cursor_size(source_rows) && is_cursor_size(mask_rows)) << source;
    cursor::Reading reading = cursor::read_xbm_pair(file_bytes(source_path), file_bytes(mask_path));
    ASSERT_TRUE(reading.ok()) << source << ": " << reading.error;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        auto at = [&](const std::vector<std::string>& rows) {
          return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
        };
        Pixel expected = !at(mask_rows)    ? Pixel::screen
                         : at(source_rows) ? Pixel::black
                                           : Pixel::white;
        EXPECT_EQ(reading.shape.at({x, y}), expected) << source << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(reading.shape.hot_spot, defined_hot_spot(source_path)) << source;
  }
}

TEST(XBitmaps, WrittenPairsReadByBmtoa) {
  SKIP_WITHOUT(have_tool("bmtoa"), "bmtoa missing (package x11-apps)");
  testing_support::TempFolder folder;
  std::vector<testing_support::NamedShape> shapes = testing_support::sample_cursors();
  for (auto& edge : testing_support::edge_shapes()) {
    shapes.push_back(edge);
  }
  for (const auto& [name, shape] : shapes) {
    cursor::Writing written = cursor::write_xbm_pair(shape, name);
    fs::path source = folder.write(name + ".xbm", written.bytes);
    fs::path mask = folder.write(name + "_mask.xbm", written.mask_bytes);
    std::vector<std::string> source_rows = bmtoa_rows(source);
    std::vector<std::string> mask_rows = bmtoa_rows(mask);
    ASSERT_TRUE(is_cursor_size(source_rows) && is_cursor_size(mask_rows)) << name;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        Pixel pixel = shape.at({x, y});
        auto yx = [&](const std::vector<std::string>& rows) {
          return rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        };
        EXPECT_EQ(yx(source_rows), pixel == Pixel::black || pixel == Pixel::inverted ? '#' : '-')
            << name << " at " << x << "," << y;
        EXPECT_EQ(yx(mask_rows), pixel == Pixel::screen ? '-' : '#')
            << name << " at " << x << "," << y;
      }
    }
  }
}

// A binary PNM's pixels after its three header lines (type, size, largest value).
std::string pnm_pixels(const std::string& pnm, const std::string& type, int width) {
  std::string header =
      type + "\n" + std::to_string(width) + " " + std::to_string(width) + "\n255\n";
  return pnm.starts_with(header) ? pnm.substr(header.size()) : std::string{};
}

TEST(XBitmaps, WrittenPngReadByPngtopnm) {
  SKIP_WITHOUT(have_tool("pngtopnm"), "pngtopnm missing (package netpbm)");
  testing_support::TempFolder folder;
  cursor::Shape shape = testing_support::shape_of({"*#~.", "....", "~~**"}, {2, 1});
  for (int scale : {1, 3}) {
    cursor::Writing written = cursor::write_png(shape, scale);
    fs::path png = folder.write("scale" + std::to_string(scale) + ".png", written.bytes);
    int width = 16 * scale;
    std::string colours = pnm_pixels(
        run_tool("pngtopnm " + shell_quoted(png.string()) + " 2>/dev/null").output, "P6", width);
    std::string alpha = pnm_pixels(
        run_tool("pngtopnm -alpha " + shell_quoted(png.string()) + " 2>/dev/null").output, "P5",
        width);
    ASSERT_EQ(colours.size(), static_cast<std::size_t>(3 * width * width)) << "scale " << scale;
    ASSERT_EQ(alpha.size(), static_cast<std::size_t>(width * width)) << "scale " << scale;
    for (int y = 0; y < width; ++y) {
      for (int x = 0; x < width; ++x) {
        Pixel pixel = shape.at({x / scale, y / scale});
        const std::size_t at = static_cast<std::size_t>(y) * width + x;
        auto rgb = static_cast<unsigned>(static_cast<unsigned char>(colours[3 * at]) << 16U) |
                   static_cast<unsigned>(static_cast<unsigned char>(colours[3 * at + 1]) << 8U) |
                   static_cast<unsigned char>(colours[3 * at + 2]);
        auto opacity = static_cast<unsigned char>(alpha[at]);
        EXPECT_EQ(opacity, pixel == Pixel::screen ? 0 : 255) << x << "," << y;
        if (pixel != Pixel::screen) {
          unsigned expected = pixel == Pixel::black   ? 0x000000U
                              : pixel == Pixel::white ? 0xFFFFFFU
                                                      : cursor::inverted_colour_rgb;
          EXPECT_EQ(rgb, expected) << "scale " << scale << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
