#include "pc/video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/errors.h"

namespace {

using pc::Adapter;
using pc::Video;

struct AdapterModes {
  Adapter adapter;
  std::vector<int> modes;
};

TEST(VideoModes, EachAdapterHasExactlyItsModes) {
  const std::vector<AdapterModes> cases = {
      {Adapter::cga, {0, 1, 2}},
      {Adapter::ega, {0, 1, 2, 7, 8, 9, 10}},
      {Adapter::vga, {0, 1, 2, 7, 8, 9, 10, 11, 12, 13}},
      {Adapter::hercules, {0, 3}},
  };
  for (const AdapterModes& c : cases) {
    Video video(c.adapter);
    for (int mode = -1; mode <= 20; ++mode) {
      const bool expected = std::find(c.modes.begin(), c.modes.end(), mode) != c.modes.end();
      SCOPED_TRACE("adapter " + std::to_string(static_cast<int>(c.adapter)) + " mode " +
                   std::to_string(mode));
      EXPECT_EQ(video.has_mode(mode), expected);
      EXPECT_EQ(video.set_mode(mode),
                expected ? pc::error::none : pc::error::illegal_function_call);
      if (expected) {
        EXPECT_EQ(video.mode().screen_mode, mode);
      }
    }
  }
}

struct ModeGeometry {
  int mode;
  int width_px;
  int height_px;
  int colours;
  int columns;
  int rows;
  int cell_width_px;
  int cell_height_px;
};

TEST(VideoModes, ModeTableGivesPixelsColoursGridAndCell) {
  const std::vector<ModeGeometry> cases = {
      {1, 320, 200, 4, 40, 25, 8, 8},    {2, 640, 200, 2, 80, 25, 8, 8},
      {3, 720, 348, 2, 80, 25, 9, 14},   {7, 320, 200, 16, 40, 25, 8, 8},
      {8, 640, 200, 16, 80, 25, 8, 8},   {9, 640, 350, 16, 80, 25, 8, 14},
      {10, 640, 350, 2, 80, 25, 8, 14},  {11, 640, 480, 2, 80, 30, 8, 16},
      {12, 640, 480, 16, 80, 30, 8, 16}, {13, 320, 200, 256, 40, 25, 8, 8},
  };
  for (const ModeGeometry& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    const pc::ModeInfo* info = pc::find_mode(c.mode);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->graphics);
    EXPECT_EQ(info->width_px, c.width_px);
    EXPECT_EQ(info->height_px, c.height_px);
    EXPECT_EQ(info->colours, c.colours);
    EXPECT_EQ(info->text_columns, c.columns);
    EXPECT_EQ(info->text_rows, c.rows);
    EXPECT_EQ(info->cell_width_px, c.cell_width_px);
    EXPECT_EQ(info->cell_height_px, c.cell_height_px);
  }
  const pc::ModeInfo* text = pc::find_mode(0);
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->graphics);
  EXPECT_EQ(text->text_columns, 80);
  EXPECT_EQ(text->text_rows, 25);
  for (const int missing : {-1, 4, 5, 6, 14, 255}) {
    EXPECT_EQ(pc::find_mode(missing), nullptr) << missing;
  }
}

}  // namespace
