// The cursor record that a grid gives, byte for byte, and the grid that a cursor mask gives.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mouse/cursor_masks.h"

namespace {

using qvmouse::CursorGrid;
using qvmouse::CursorRecord;

struct Cell {
  int row = 0;
  int column = 0;
};

// Relies on a new grid being clear. Naming a cell twice does no harm, as it is set to 1 again.
CursorGrid grid_of(const std::vector<Cell>& cells) {
  CursorGrid grid;
  for (const Cell& cell : cells) {
    grid.cell(cell.row, cell.column) = 1;
  }
  return grid;
}

// Sixteen mask words, all `fill` except the rows named.
using Words = std::array<std::uint16_t, 16>;
Words words(std::uint16_t fill, const std::map<int, std::uint16_t>& rows = {}) {
  Words result{};
  result.fill(fill);
  for (const auto& [row, word] : rows) {
    // Rows count from 1. A row of 0 or 17 lands outside the array, and at() throws instead of
    // writing there.
    result.at(static_cast<std::size_t>(row - 1)) = word;
  }
  return result;
}

// The file's 68 bytes, little-endian, written out independently of the builder.
CursorRecord record_of(std::uint16_t x, std::uint16_t y, const Words& screen, const Words& cursor) {
  // Two hot spot words and twice sixteen mask words make 34 words, which fill the record's 68
  // bytes exactly.
  std::vector<std::uint16_t> all{x, y};
  all.insert(all.end(), screen.begin(), screen.end());
  all.insert(all.end(), cursor.begin(), cursor.end());
  CursorRecord record{};
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The low byte goes first, so 3FFF is stored as FF 3F. This puts columns 9 to 16 of a mask row
    // ahead of columns 1 to 8.
    record.at(2 * i) = static_cast<std::uint8_t>(all[i] & 0xFFU);
    record.at(2 * i + 1) = static_cast<std::uint8_t>(all[i] >> 8U);
  }
  return record;
}

std::string hex(const CursorRecord& record) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  for (std::size_t i = 0; i < record.size(); ++i) {
    text += digits[record.at(i) >> 4U];
    text += digits[record.at(i) & 0xFU];
    // Sixteen bytes to a line, so that a failed comparison shows which part of the record differs.
    text += (i % 16 == 15) ? '\n' : ' ';
  }
  return text;
}

struct MaskCase {
  const char* name;
  std::vector<Cell> cells;
  Words screen;
  Words cursor;
};

std::vector<Cell> border() {
  std::vector<Cell> cells;
  for (int i = 1; i <= 16; ++i) {
    // The corners are added twice, which makes no difference to the grid built from the list.
    cells.insert(cells.end(), {{1, i}, {16, i}, {i, 1}, {i, 16}});
  }
  return cells;
}

std::vector<Cell> everything() {
  std::vector<Cell> cells;
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= 16; ++column) {
      cells.push_back({row, column});
    }
  }
  return cells;
}

const std::vector<MaskCase>& mask_cases() {
  // Column 1 is the top bit of a word. A set cell gives a 1 in the cursor mask and clears itself
  // and its direct neighbours in the screen mask: the top left cell clears columns 1 and 2 of row
  // 1, giving 3FFF, and column 1 of row 2, giving 7FFF. Diagonal neighbours stay set. In the
  // frame, rows 2 and 15 are cleared entirely by the full rows next to them, and the rows between
  // lose columns 1, 2, 15 and 16, giving 3FFC.
  static const std::vector<MaskCase> cases{
      {"empty grid", {}, words(0xFFFF), words(0)},
      {"top left corner",
       {{1, 1}},
       words(0xFFFF, {{1, 0x3FFF}, {2, 0x7FFF}}),
       words(0, {{1, 0x8000}})},
      {"top right corner",
       {{1, 16}},
       words(0xFFFF, {{1, 0xFFFC}, {2, 0xFFFE}}),
       words(0, {{1, 0x0001}})},
      {"bottom left corner",
       {{16, 1}},
       words(0xFFFF, {{15, 0x7FFF}, {16, 0x3FFF}}),
       words(0, {{16, 0x8000}})},
      {"bottom right corner",
       {{16, 16}},
       words(0xFFFF, {{15, 0xFFFE}, {16, 0xFFFC}}),
       words(0, {{16, 0x0001}})},
      {"column 8 reaches into column 9",
       {{5, 8}},
       words(0xFFFF, {{4, 0xFEFF}, {5, 0xFC7F}, {6, 0xFEFF}}),
       words(0, {{5, 0x0100}})},
      {"column 9 reaches into column 8",
       {{3, 9}},
       words(0xFFFF, {{2, 0xFF7F}, {3, 0xFE3F}, {4, 0xFF7F}}),
       words(0, {{3, 0x0080}})},
      // Column 16 of one row and column 1 of the next are not neighbours.
      {"row end does not wrap forward",
       {{2, 16}},
       words(0xFFFF, {{1, 0xFFFE}, {2, 0xFFFC}, {3, 0xFFFE}}),
       words(0, {{2, 0x0001}})},
      {"row start does not wrap back",
       {{3, 1}},
       words(0xFFFF, {{2, 0x7FFF}, {3, 0x3FFF}, {4, 0x7FFF}}),
       words(0, {{3, 0x8000}})},
      {"all four corners",
       {{1, 1}, {1, 16}, {16, 1}, {16, 16}},
       words(0xFFFF, {{1, 0x3FFC}, {2, 0x7FFE}, {15, 0x7FFE}, {16, 0x3FFC}}),
       words(0, {{1, 0x8001}, {16, 0x8001}})},
      {"frame along every edge", border(), words(0x3FFC, {{1, 0}, {2, 0}, {15, 0}, {16, 0}}),
       words(0x8001, {{1, 0xFFFF}, {16, 0xFFFF}})},
      {"full grid", everything(), words(0), words(0xFFFF)},
  };
  return cases;
}

TEST(CursorMasks, EachGridGivesItsRecord) {
  for (const MaskCase& c : mask_cases()) {
    CursorRecord built = qvmouse::make_cursor_record(grid_of(c.cells), 1, 1);
    // A hot spot of 1, 1 is stored as 0, 0, so the cases differ in their masks alone.
    CursorRecord expected = record_of(0, 0, c.screen, c.cursor);
    EXPECT_EQ(hex(built), hex(expected)) << c.name;
  }
}

TEST(CursorMasks, OneCellAtTopLeftWithItsHotSpotByteForByte) {
  CursorRecord built = qvmouse::make_cursor_record(grid_of({{1, 1}}), 1, 1);
  CursorRecord expected{};
  // Bytes 4 to 35 are the screen mask, which is all ones where nothing is drawn; the cursor mask
  // after it stays zero.
  std::fill(expected.begin() + 4, expected.begin() + 36, std::uint8_t{0xFF});
  expected.at(4) = 0xFF;
  expected.at(5) = 0x3F;  // row 1: columns 9 to 16, then 1 to 8
  expected.at(6) = 0xFF;
  expected.at(7) = 0x7F;  // row 2
  expected.at(37) = 0x80;
  EXPECT_EQ(hex(built), hex(expected));
}

TEST(CursorMasks, HotSpotIsStoredOneLessWithoutRangeTest) {
  struct HotSpotCase {
    std::int16_t column;
    std::int16_t row;
    std::array<std::uint8_t, 4> bytes;
  };
  // The stored word is the value less one in 16-bit two's complement: 0 becomes FFFF, 300 becomes
  // 299 or 012B, and -5 becomes -6 or FFFA. The column comes first, then the row.
  const std::vector<HotSpotCase> cases{
      {1, 1, {0x00, 0x00, 0x00, 0x00}},     {0, 1, {0xFF, 0xFF, 0x00, 0x00}},
      {1, 0, {0x00, 0x00, 0xFF, 0xFF}},     {16, 16, {0x0F, 0x00, 0x0F, 0x00}},
      {300, 17, {0x2B, 0x01, 0x10, 0x00}},  {-5, 8, {0xFA, 0xFF, 0x07, 0x00}},
      {32767, 2, {0xFE, 0x7F, 0x01, 0x00}},
  };
  for (const HotSpotCase& c : cases) {
    CursorRecord built = qvmouse::make_cursor_record(CursorGrid{}, c.column, c.row);
    std::array<std::uint8_t, 4> head{built[0], built[1], built[2], built[3]};
    EXPECT_EQ(head, c.bytes) << "column " << c.column << ", row " << c.row;
    // The hot spot never reaches into the masks.
    EXPECT_EQ(built.at(4), 0xFF);
    EXPECT_EQ(built.at(36), 0x00);
  }
}

TEST(CursorMasks, OnlyCellsEqualToOneCountAsSet) {
  CursorGrid grid;
  // Values other than 1 count as clear, so a builder that only tested for nonzero would set bits
  // in rows 5 and 6.
  grid.cell(5, 5) = 2;
  grid.cell(6, 6) = -1;
  grid.elements.at(0) = 1;  // outside the cells: never read
  grid.elements.at(257) = 1;
  EXPECT_EQ(hex(qvmouse::make_cursor_record(grid, 1, 1)),
            hex(record_of(0, 0, words(0xFFFF), words(0))));
}

TEST(CursorMasks, CursorMaskFillsEveryCell) {
  // Runs the same table backwards: the cursor mask alone must give the grid back. The screen mask
  // in the record is not passed on.
  for (const MaskCase& c : mask_cases()) {
    CursorRecord record = record_of(0, 0, c.screen, c.cursor);
    CursorGrid grid;
    grid.elements.fill(1);  // stale cells must all be overwritten
    // A value that is neither 0 nor 1 shows that clear bits really store 0 and do not just leave
    // or flip what was there.
    grid.cell(7, 7) = 5;
    qvmouse::fill_grid_from_cursor_mask(
        grid, std::span<const std::uint8_t>(record)
                  .subspan<qvmouse::cursor_mask_offset, qvmouse::mask_size>());
    CursorGrid expected = grid_of(c.cells);
    for (int row = 1; row <= 16; ++row) {
      for (int column = 1; column <= 16; ++column) {
        EXPECT_EQ(grid.cell(row, column), expected.cell(row, column))
            << c.name << " at " << row << "," << column;
      }
    }
    // The fill above put a 1 here too, so it still has to be 1 afterwards.
    EXPECT_EQ(grid.elements.at(0), 1) << "element 0 is never touched";
  }
}

TEST(CursorMasks, CursorMaskBytesMapToColumnsTopBitFirst) {
  std::array<std::uint8_t, qvmouse::mask_size> mask{};
  mask.at(0) = 0x80;   // row 1, first byte: column 9
  mask.at(1) = 0x01;   // row 1, second byte: column 8
  mask.at(30) = 0x01;  // row 16, first byte: column 16
  mask.at(31) = 0x80;  // row 16, second byte: column 1
  CursorGrid grid;
  qvmouse::fill_grid_from_cursor_mask(grid, mask);
  // The cells are gathered row by row and from left to right, so the expected list has to be in
  // that order.
  std::vector<std::pair<int, int>> set;
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= 16; ++column) {
      // Any nonzero value is collected, so a stray value in a cell that should be clear fails the
      // test as well.
      if (grid.cell(row, column) != 0) {
        set.emplace_back(row, column);
      }
    }
  }
  std::vector<std::pair<int, int>> expected{{1, 8}, {1, 9}, {16, 1}, {16, 16}};
  EXPECT_EQ(set, expected);
}

}  // namespace
