// How much of a cursor stays visible over white, black and mid-grey, where a plain inversion of
// the screen (255 - 128 = 127) is all but the screen itself; and the outline of inverted pixels,
// which shows over all three.
#include <gtest/gtest.h>

#include "cursor/desktop_image.h"
#include "cursor/visibility.h"
#include "support/cursor_pictures.h"

namespace {

using testing_support::Rows;
using testing_support::shape_of;

Rows all(char glyph) {
  return Rows(16, std::string(16, glyph));
}

TEST(Visibility, PixelsSeenOverEachBackground) {
  struct VisibilityCase {
    std::string name;
    cursor::Shape shape;
    int drawn;
    std::array<int, 3> visible;      // over white, black, grey
    std::array<bool, 3> disappears;  // the same
  };
  const std::vector<VisibilityCase> cases{
      {"white on black", shape_of({"###", "#*#", "###"}), 9, {8, 1, 9}, {false, true, false}},
      {"all white", shape_of(all('*')), 256, {0, 256, 256}, {true, false, false}},
      {"all black", shape_of(all('#')), 256, {256, 0, 256}, {false, true, false}},
      {"all inverted", shape_of(all('~')), 256, {256, 256, 0}, {false, false, true}},
      {"inverted, a black dot", shape_of({"~~~~", "~~#~"}), 8, {8, 7, 1}, {false, false, true}},
      {"nothing", shape_of({}), 0, {0, 0, 0}, {false, false, false}},
  };
  for (const VisibilityCase& c : cases) {
    cursor::Visibility visibility = cursor::visibility_of(c.shape);
    EXPECT_EQ(visibility.drawn, c.drawn) << c.name;
    EXPECT_EQ(visibility.visible, c.visible) << c.name;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(cursor::all_but_disappears(visibility, i), c.disappears.at(i))
          << c.name << " " << i;
    }
  }
  for (const auto& sample : testing_support::sample_cursors()) {
    cursor::Visibility visibility = cursor::visibility_of(sample.shape);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_FALSE(cursor::all_but_disappears(visibility, i)) << sample.name << " " << i;
    }
  }
}

// An inverted shape drawn for a desktop: black or white alone vanishes over its own colour; the
// outline (black, its see-through neighbours white, corners too) shows over all three.
TEST(Visibility, OutlinedInversionShowsEverywhere) {
  cursor::Shape bar = shape_of({"", ".~~~", ".~~~", ".~~~"}, {2, 2});
  EXPECT_EQ(
      testing_support::picture_of(cursor::without_inversion(bar, cursor::InvertedAs::outline)),
      testing_support::picture_of(shape_of({"*****", "*###*", "*###*", "*###*", "*****"})));
  const std::vector<std::pair<cursor::InvertedAs, std::array<bool, 3>>> choices{
      {cursor::InvertedAs::black, {false, true, false}},
      {cursor::InvertedAs::white, {true, false, false}},
      {cursor::InvertedAs::outline, {false, false, false}}};
  for (const auto& [inverted, disappears] : choices) {
    cursor::Shape drawn = cursor::without_inversion(bar, inverted);
    EXPECT_EQ(drawn.hot_spot, bar.hot_spot);
    EXPECT_EQ(drawn.count(cursor::Pixel::inverted), 0);
    cursor::Visibility visibility = cursor::visibility_of(drawn);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(cursor::all_but_disappears(visibility, i), disappears.at(i))
          << static_cast<int>(inverted) << " " << i;
    }
  }
}

}  // namespace
