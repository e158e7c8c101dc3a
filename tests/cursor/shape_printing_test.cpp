#include <gtest/gtest.h>

#include <string>

#include "cursor/shape.h"
#include "support/cursor_pictures.h"

namespace {

// A failing comparison of shapes shows both pictures, row by row, with the hot spot.
TEST(ShapePrinting, ShowsTheHotSpotAndEveryRowOfThePicture) {
  const cursor::Shape shape = testing_support::shape_of(
      {"*#~", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "...............#"}, {2, 15});
  const std::string printed = testing::PrintToString(shape);
  EXPECT_NE(printed.find("hot spot: column 3, row 16 (x 2, y 15)\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\n 1  *#~.............\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\n 2  ................\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\n16  ...............#\n"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("-byte object"), std::string::npos) << printed;
}

}  // namespace
