// The record's bytes and the four things a pointer pixel can do, read from both masks.
#include <gtest/gtest.h>

#include "cursor/record.h"
#include "support/cursor_pictures.h"

namespace {

TEST(Record, BothMasksGiveTheFourPixelCasesLeftmostInBit15) {
  cursor::Record record{};
  std::fill(record.begin() + 4, record.begin() + 36, std::uint8_t{0xFF});
  record[0] = 0xFF;  // hot spot x -1: left of column 1
  record[1] = 0xFF;
  record[2] = 0x0F;  // hot spot y 15
  // Row 1, columns 1 to 4: screen mask 1 0 0 1, cursor mask 0 0 1 1 (low byte first).
  record[4] = 0xFF;
  record[5] = 0x9F;
  record[36] = 0x00;
  record[37] = 0x30;
  // Row 16, column 16: white.
  record[34] = 0xFE;
  record[67] = 0x00;
  record[66] = 0x01;
  cursor::Shape shape = cursor::from_record(record);
  EXPECT_EQ(
      testing_support::picture_of(shape),
      testing_support::picture_of(testing_support::shape_of(
          {".#*~", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "...............*"})));
  EXPECT_EQ(shape.hot_spot, (cursor::HotSpot{-1, 15}));
  EXPECT_EQ(cursor::to_record(shape), record);
}

TEST(Record, WordsInTheOrderTheMouseDriverTakesThem) {
  cursor::Shape shape = testing_support::shape_of({"#"}, {3, 4});
  auto words = cursor::record_words_of(shape);
  EXPECT_EQ(words[0], 3);
  EXPECT_EQ(words[1], 4);
  EXPECT_EQ(words[2], 0x7FFF);   // screen mask, row 1
  EXPECT_EQ(words[17], 0xFFFF);  // screen mask, row 16
  EXPECT_EQ(words[18], 0x0000);  // cursor mask, row 1
  EXPECT_EQ(cursor::shape_from_words(words), shape);
}

TEST(Record, EditorRuleOutlinesTheShapeAlongItsSidesOnly) {
  cursor::Shape shape = cursor::editor_shape(testing_support::grid_of({"", ".#", ".##"}), {});
  EXPECT_EQ(testing_support::picture_of(shape),
            testing_support::picture_of(testing_support::shape_of({".#", "#*#", "#**#", ".##"})));
}

}  // namespace
