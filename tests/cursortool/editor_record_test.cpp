// A grid saved by the editor and the same grid brought in as a single X bitmap give the same
// 68 bytes: both go through the one mask rule.
#include "mouse/cursor_masks.h"
#include "tool_fixture.h"

namespace {

using cursortool_testing::ToolTest;

// An X bitmap as X programs write it, made here bit by bit: the leftmost pixel in the low bit.
std::string xbm_of(const cursor::Grid& grid, int x_hot, int y_hot) {
  std::string text = "#define grid_width 16\n#define grid_height 16\n#define grid_x_hot " +
                     std::to_string(x_hot) + "\n#define grid_y_hot " + std::to_string(y_hot) +
                     "\nstatic char grid_bits[] = {\n";
  char buffer[8];
  for (int y = 0; y < 16; ++y) {
    for (int half = 0; half < 2; ++half) {
      unsigned byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        byte |= grid.at({half * 8 + bit, y}) ? 1U << static_cast<unsigned>(bit) : 0U;
      }
      std::snprintf(buffer, sizeof buffer, "0x%02x", byte);
      text += std::string(buffer) + (y == 15 && half == 1 ? "};\n" : ", ");
    }
  }
  return text;
}

using EditorRecord = ToolTest;

TEST_F(EditorRecord, SingleBitmapImportEqualsWhatTheEditorSaves) {
  for (const auto& sample : testing_support::sample_cursors()) {
    const cursor::Grid& cells = sample.shape.cursor_mask;  // the editor's set cells
    qvmouse::CursorGrid grid;
    for (int row = 1; row <= 16; ++row) {
      for (int column = 1; column <= 16; ++column) {
        grid.cell(row, column) = cells.at({column - 1, row - 1}) ? 1 : 0;
      }
    }
    const cursor::HotSpot& hot = sample.shape.hot_spot;
    qvmouse::CursorRecord saved = qvmouse::make_cursor_record(
        grid, static_cast<std::int16_t>(hot.x + 1), static_cast<std::int16_t>(hot.y + 1));

    folder.write_text(sample.name + ".xbm", xbm_of(cells, hot.x, hot.y));
    auto result = run({"convert", path(sample.name + ".xbm"), path(sample.name + ".M")});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(folder.read(sample.name + ".M"),
              std::vector<std::uint8_t>(saved.begin(), saved.end()))
        << sample.name;
  }
}

TEST_F(EditorRecord, BitmapWithoutHotSpotGivesColumnOneRowOne) {
  std::string bits = "0x01";
  for (int i = 1; i < 32; ++i) {
    bits += ", 0x00";
  }
  folder.write_text("dot.xbm",
                    "#define dot_width 16\n#define dot_height 16\nstatic unsigned char "
                    "dot_bits[] = {" +
                        bits + "};\n");
  auto result = run({"convert", path("dot.xbm"), path("DOT.M")});
  ASSERT_EQ(result.status, 0) << result.err;
  qvmouse::CursorGrid grid;
  grid.cell(1, 1) = 1;
  qvmouse::CursorRecord saved = qvmouse::make_cursor_record(grid, 1, 1);
  EXPECT_EQ(folder.read("DOT.M"), std::vector<std::uint8_t>(saved.begin(), saved.end()));
}

}  // namespace
