// The editor and hot-spot forms in every display mode of qvmouse: the preview pixels fall on
// blank cells inside the small frame, and the form never paints over them.
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "display_fixture.h"

namespace {

using display_testing::DisplayFixture;

struct ModeRow {
  int screen_mode = 0;
  std::string suffix;
  int origin_x = 0;
  int origin_y = 0;
};

// The pixel that shows cell (row, column) of the grid, as the editor draws it.
std::pair<int, int> preview_pixel(const ModeRow& mode, int row, int column) {
  if (mode.screen_mode == 1) {
    return {static_cast<int>(std::floor(static_cast<float>(mode.origin_x + column + 1) / 2.0F)),
            mode.origin_y + row};
  }
  return {mode.origin_x + column, mode.origin_y + row};
}

void PrintTo(const ModeRow& mode, std::ostream* out) {
  *out << "screen mode " << mode.screen_mode << " \"" << mode.suffix << "\"";
}

class PreviewCells : public ::testing::TestWithParam<std::tuple<ModeRow, std::string>> {};

// "QVOURIS1_in_mode_3"
std::string preview_case_name(
    const ::testing::TestParamInfo<std::tuple<ModeRow, std::string>>& info) {
  const auto& [mode, form] = info.param;
  return form.substr(0, form.find('.')) + "_in_mode_" + std::to_string(mode.screen_mode);
}

TEST_P(PreviewCells, AreBlankInsideTheFrameAndKeepTheirPixels) {
  const auto& [mode, form] = GetParam();
  DisplayFixture dm(mode.screen_mode == 3 ? pc::Adapter::hercules : pc::Adapter::vga);
  pc::Video& video = dm.pc.machine.video;
  ASSERT_EQ(video.set_mode(mode.screen_mode), 0);
  dm.load_library();
  dm.setup({"USE," + form + mode.suffix, "EXIT,ESC=A,RET=A"});
  const int left = mode.suffix.empty() ? 1 : 20;
  for (int row = 1; row <= 16; ++row) {
    for (int column = 1; column <= 16; ++column) {
      const auto [x, y] = preview_pixel(mode, row, column);
      video.set_pixel(x, y, 7);
      const int cell_row = y / video.mode().cell_height_px + 1;
      const int cell_column = x / video.mode().cell_width_px + 1;
      const int form_row = cell_row;
      const int form_column = cell_column - left + 1;
      ASSERT_TRUE(form_row == 17 || form_row == 18) << row << "," << column << " at " << cell_row;
      ASSERT_TRUE(form_column == 34 || form_column == 35) << row << "," << column;
    }
  }
  dm.keys("ESC");
  dm.answer("SCRE,VERIF,RC");
  for (int form_row : {17, 18}) {
    for (int form_column : {34, 35}) {
      EXPECT_EQ(video.character_at(form_row, left + form_column - 1), ' ');
    }
    EXPECT_EQ(video.character_at(form_row, left + 32), 0xB3);  // the frame's sides
    EXPECT_EQ(video.character_at(form_row, left + 35), 0xB3);
  }
  const auto [x, y] = preview_pixel(mode, 8, 8);
  EXPECT_NE(video.pixel(x, y), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDisplayMode, PreviewCells,
    ::testing::Combine(::testing::Values(ModeRow{3, ",1,20", 468, 230}, ModeRow{1, "", 534, 127},
                                         ModeRow{2, ",1,20", 415, 127}, ModeRow{7, "", 263, 127},
                                         ModeRow{8, ",1,20", 415, 127},
                                         ModeRow{9, ",1,20", 415, 230}),
                       ::testing::Values("QVOURIS1.AID", "QVOURIS2.AID")),
    preview_case_name);

TEST(TextMode, FormFollowsTheScreensGrid) {
  DisplayFixture dm;
  dm.load_library();
  ASSERT_EQ(dm.pc.machine.video.set_mode(0), 0);
  ASSERT_EQ(dm.pc.machine.video.set_width(40), 0);
  EXPECT_EQ(dm.answer("MODE,1"), "0 \r");
  dm.setup({"USE,QVOURIS0.AID"});
  EXPECT_EQ(dm.row(1).substr(0, 3), "┌");  // a 40-column screen: the form starts at column 1
}

// The preview frame and its label stand only where a preview can be drawn: in text mode the
// hot-spot form, which nothing blanks, shows neither, and the editor blanks only the frame.
struct FrameCase {
  std::string form;
  int screen_mode = 0;
  bool shown = false;
};

void PrintTo(const FrameCase& c, std::ostream* out) {
  *out << c.form << " in screen mode " << c.screen_mode;
}

class PreviewFrameAndLabel : public ::testing::TestWithParam<FrameCase> {};

TEST_P(PreviewFrameAndLabel, OnlyInTheGraphicsModes) {
  const FrameCase& c = GetParam();
  DisplayFixture dm;
  ASSERT_EQ(dm.pc.machine.video.set_mode(c.screen_mode), 0);
  dm.load_library();
  dm.setup({"USE," + c.form + ",1,20"});
  const std::string text = dm.pc.screen_text();
  EXPECT_EQ(text.find("Preview") != std::string::npos, c.shown) << text;
  EXPECT_EQ(text.find("┌──┐") != std::string::npos, c.shown) << text;
  EXPECT_EQ(dm.row(17).find("│  │") != std::string::npos, c.shown) << dm.row(17);
  // Writing into the frame in text mode still shows nothing there.
  dm.setup({"DISP,EFF, 2=x  x"});
  EXPECT_EQ(dm.row(17).find("x  x") != std::string::npos, c.shown) << dm.row(17);
}

INSTANTIATE_TEST_SUITE_P(
    BothGridForms, PreviewFrameAndLabel,
    ::testing::Values(FrameCase{"QVOURIS1.AID", 0, false}, FrameCase{"QVOURIS2.AID", 0, false},
                      FrameCase{"QVOURIS1.AID", 2, true}, FrameCase{"QVOURIS2.AID", 9, true}),
    [](const ::testing::TestParamInfo<FrameCase>& info) {
      const std::string& form = info.param.form;
      return form.substr(0, form.find('.')) + "_in_mode_" + std::to_string(info.param.screen_mode);
    });

}  // namespace
