// A cursor file made elsewhere holds screen-mask bits the outline rule would not give: black
// pixels away from the shape, see-through pixels beside it, inverted pixels. Opened in the
// editor and saved without a change it must come back byte for byte; a change to the cells
// moves only the bits that follow the rule. The whole program runs on the built-in display
// manager with typed keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "kept_bits_fixture.h"
#include "mouse/screen_bits.h"
#include "support/run_tool.h"

namespace {

namespace fs = std::filesystem;
using mouse_testing::Bytes;
using mouse_testing::bytes_of;
using mouse_testing::odd_shape;

bool hot_spot_inside(const cursor::Shape& shape) {
  return cursor::inside({shape.hot_spot.x, shape.hot_spot.y});
}

// Random records whose hot spot lies on the grid: random cells, and screen masks from wholly
// random to the rule's own with a few bits changed.
std::vector<cursor::Shape> random_shapes(int count) {
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> word(0, 0xFFFF);
  std::uniform_int_distribution<int> place(0, 15);
  std::vector<cursor::Shape> shapes;
  for (int n = 0; n < count; ++n) {
    cursor::Shape shape;
    shape.hot_spot = {static_cast<std::int16_t>(place(random)),
                      static_cast<std::int16_t>(place(random))};
    for (auto& row : shape.cursor_mask.rows) {
      row = static_cast<std::uint16_t>(word(random) & (n % 2 == 0 ? word(random) : 0xFFFF));
    }
    shape.screen_mask = cursor::screen_mask_for(shape.cursor_mask);
    if (n % 3 == 0) {
      for (auto& row : shape.screen_mask.rows) {
        row = static_cast<std::uint16_t>(word(random));
      }
    } else {
      for (int flips = 0; flips < n % 7; ++flips) {
        const cursor::Point point{place(random), place(random)};
        shape.screen_mask.put(point, !shape.screen_mask.at(point));
      }
    }
    shapes.push_back(shape);
  }
  return shapes;
}

TEST(KeptScreenBits, AFileSavedUnchangedComesBackByteForByte) {
  for (const cursor::Shape& shape : random_shapes(120)) {
    const Bytes record = bytes_of(shape);
    ASSERT_EQ(mouse_testing::saved_after(record), record);
  }
}

TEST(KeptScreenBits, EachSampleCursorSavedUnchangedComesBackByteForByte) {
  int samples = 0;
  for (const auto& entry : fs::directory_iterator(QV_SAMPLE_CURSORS_DIR)) {
    if (entry.path().extension() != ".M") {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    const Bytes record{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(mouse_testing::saved_after(record), record) << entry.path();
    ++samples;
  }
  EXPECT_EQ(samples, 5);
}

// Every pointer of the installed DMZ and Adwaita themes, reduced to 16 x 16 as `qvcursor
// convert --fit` does: black outlines and fills the rule would not draw, kept.
TEST(KeptScreenBits, EveryThemeCursorFittedAndSavedUnchangedComesBackByteForByte) {
  int cursors = 0;
  for (const char* theme : {"DMZ-White", "DMZ-Black", "Adwaita"}) {
    const fs::path folder = fs::path("/usr/share/icons") / theme / "cursors";
    if (!fs::is_directory(folder)) {
      continue;
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_symlink() || !entry.is_regular_file()) {
        continue;  // the other names of the same pointers
      }
      std::ifstream in(entry.path(), std::ios::binary);
      const cursor::Bytes file{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
      const cursor::Reading reading = cursor::read_cursor(file, {.fit = true});
      if (!reading.ok() || !hot_spot_inside(reading.shape)) {
        continue;
      }
      const Bytes record = bytes_of(reading.shape);
      EXPECT_EQ(mouse_testing::saved_after(record), record) << entry.path();
      ++cursors;
    }
  }
  RecordProperty("cursors", cursors);
  SKIP_WITHOUT(cursors > 0, "no DMZ or Adwaita cursors (dmz-cursor-theme, adwaita-icon-theme)");
}

bool screen_bit(const Bytes& record, int row, int column) {
  return mouse_testing::shape_of(record).screen_mask.at({column - 1, row - 1});
}

// Space on cell (8, 8), far from the odd bits: the outline follows the new cell; the kept bits
// stay as the file had them.
TEST(KeptScreenBits, AChangedShapeKeepsTheKeptBitsAndOutlinesTheNewCell) {
  const Bytes saved = mouse_testing::saved_after(bytes_of(odd_shape()),
                                                 "DOWN DOWN DOWN DOWN DOWN DOWN DOWN "
                                                 "RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT SPACE");
  ASSERT_EQ(saved.size(), 68U);
  for (const auto& [row, column] :
       std::vector<std::pair<int, int>>{{8, 8}, {7, 8}, {9, 8}, {8, 7}, {8, 9}}) {
    EXPECT_FALSE(screen_bit(saved, row, column))
        << "outline of the new cell at " << row << "," << column;
  }
  EXPECT_TRUE(screen_bit(saved, 7, 7)) << "a corner is no outline";
  EXPECT_TRUE(screen_bit(saved, 1, 1)) << "inverted, kept";
  EXPECT_FALSE(screen_bit(saved, 16, 16)) << "black, kept";
  EXPECT_TRUE(screen_bit(saved, 3, 1)) << "see-through beside the shape, kept";
  EXPECT_FALSE(screen_bit(saved, 2, 2)) << "the rule's outline of the file's shape";
}

// What each grid tool does to the kept bits, seen in the record saved after it.
struct ToolCase {
  std::string name;
  std::string keys;
  std::vector<std::pair<int, int>> see_through;  // screen bits that must be 1 (row, column)
  std::vector<std::pair<int, int>> blanked;      // screen bits that must be 0
};

void PrintTo(const ToolCase& c, std::ostream* out) {
  *out << c.name;
}

class ToolOnKeptBits : public testing::TestWithParam<ToolCase> {};

TEST_P(ToolOnKeptBits, SavesTheBitsWhereTheToolPutThem) {
  const ToolCase& c = GetParam();
  const Bytes saved = mouse_testing::saved_after(bytes_of(odd_shape()), c.keys);
  ASSERT_EQ(saved.size(), 68U);
  for (const auto& [row, column] : c.see_through) {
    EXPECT_TRUE(screen_bit(saved, row, column)) << row << "," << column;
  }
  for (const auto& [row, column] : c.blanked) {
    EXPECT_FALSE(screen_bit(saved, row, column)) << row << "," << column;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolOnKeptBits,
    testing::Values(
        // Flipped with the cells: (1, 1) inverted goes to (1, 16), the black pixel to (16, 1).
        ToolCase{"FlipLeftRight", "F4", {{1, 16}, {3, 16}, {16, 16}, {1, 1}}, {{16, 1}, {2, 15}}},
        ToolCase{"TurnRight", "F6", {{1, 16}, {1, 14}}, {{16, 1}, {2, 15}}},
        // Shifted right: the black pixel falls off, and (16, 16) follows the rule again.
        ToolCase{"ShiftRight", "S-RIGHT", {{1, 2}, {3, 2}, {16, 16}}, {{2, 3}, {1, 1}}},
        // Clear all: an empty pointer, every bit the rule's.
        ToolCase{"Clear", "F2", {{1, 1}, {3, 1}, {16, 16}, {2, 2}}, {}},
        // Invert swaps the cells; the kept bits stay where they are, with their values.
        ToolCase{"Invert", "F3", {{1, 1}, {3, 1}}, {{16, 16}, {8, 8}}},
        ToolCase{"UndoneFlip", "F4 F7", {{1, 1}, {3, 1}}, {{16, 16}, {2, 2}}}),
    [](const testing::TestParamInfo<ToolCase>& info) { return info.param.name; });

// The bits themselves: a mask the rule made keeps nothing, and any mask comes back whole.
TEST(KeptScreenBits, OnlyWhatDiffersFromTheRuleIsKeptAndTheMaskComesBackWhole) {
  for (const cursor::Shape& shape : random_shapes(400)) {
    const qvmouse::KeptScreenBits none =
        qvmouse::kept_bits_of(shape.cursor_mask, cursor::screen_mask_for(shape.cursor_mask));
    EXPECT_EQ(none.kept.count(), 0);
    const qvmouse::KeptScreenBits bits =
        qvmouse::kept_bits_of(shape.cursor_mask, shape.screen_mask);
    EXPECT_EQ(qvmouse::screen_mask_of(shape.cursor_mask, bits), shape.screen_mask);
  }
}

}  // namespace
