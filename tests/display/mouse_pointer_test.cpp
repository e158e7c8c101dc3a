// The display manager's mouse pointer: shown, hidden and shaped by MOUSE commands, moved by the
// host's pointer while a form runs, drawn over the screen and never into it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "display_fixture.h"
#include "pc/pointer_overlay.h"

namespace {

using display_testing::DisplayFixture;

// A cursor file: hot spot, then sixteen screen-mask and sixteen cursor-mask words.
std::vector<std::uint8_t> cursor_file(int hot_spot_x, int hot_spot_y, std::uint16_t screen_rows,
                                      std::uint16_t cursor_rows) {
  std::vector<std::uint8_t> bytes;
  const auto word = [&bytes](unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFFU));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8U) & 0xFFU));
  };
  word(static_cast<unsigned>(hot_spot_x));
  word(static_cast<unsigned>(hot_spot_y));
  for (int row = 0; row < 16; ++row) {
    word(screen_rows);
  }
  for (int row = 0; row < 16; ++row) {
    word(cursor_rows);
  }
  return bytes;
}

// A solid 16 x 16 block of the last colour, its hot spot in the middle.
pc::PointerShape block_shape() {
  pc::PointerShape shape;
  shape.hot_spot_x = 8;
  shape.hot_spot_y = 8;
  shape.screen_mask.fill(0x0000);
  shape.cursor_mask.fill(0xFFFF);
  return shape;
}

// Two screens show the same picture: cells and pixels.
bool same_picture(const pc::Video& a, const pc::Video& b) {
  if (a.mode().screen_mode != b.mode().screen_mode || a.columns() != b.columns()) {
    return false;
  }
  for (int row = 1; row <= a.rows(); ++row) {
    for (int column = 1; column <= a.columns(); ++column) {
      if (!(a.cell(row, column) == b.cell(row, column))) {
        return false;
      }
    }
  }
  for (int y = 0; y < a.mode().height_px; ++y) {
    for (int x = 0; x < a.mode().width_px; ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return false;
      }
    }
  }
  return true;
}

struct CommandCase {
  std::string name;
  std::vector<std::string> commands;
  bool shown;
  bool block;  // the shape of BLOCK.M, else the arrow
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.name;
}

class MouseCommands : public ::testing::TestWithParam<CommandCase> {};

TEST_P(MouseCommands, ShowHideAndShapeThePointerOnTheScreen) {
  const CommandCase& c = GetParam();
  DisplayFixture dm;
  pc::Video& video = dm.pc.machine.video;
  ASSERT_EQ(video.set_mode(13), 0);
  dm.pc.drive_c.write("BLOCK.M", cursor_file(8, 8, 0x0000, 0xFFFF));
  dm.pc.drive_c.write("SHORT.M", std::vector<std::uint8_t>(40, 0));
  for (const std::string& command : c.commands) {
    dm.send(command);
  }
  const pc::Mouse& mouse = dm.pc.machine.mouse;
  EXPECT_EQ(mouse.shown(), c.shown);
  EXPECT_EQ(mouse.shape(), c.block ? block_shape() : pc::arrow_pointer_shape());
  dm.pc.machine.mouse.move_to_pixel(video.mode(), 100, 60);
  const pc::Video shown = pc::with_pointer(video, mouse);
  EXPECT_EQ(same_picture(shown, video), !c.shown);
  if (c.shown && c.block) {
    // Black flipped in its low four bits: white, as the driver draws it in the 256-colour mode.
    EXPECT_EQ(shown.pixel(92, 52), 15) << "the block's top-left pixel";
    EXPECT_EQ(shown.pixel(107, 67), 15) << "its bottom-right pixel";
    EXPECT_EQ(shown.pixel(108, 60), 0) << "just past its right edge";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MouseCommands,
    ::testing::Values(
        CommandCase{"HiddenArrowAtStart", {}, false, false},
        CommandCase{"YShows", {"MOUSE,Y"}, true, false},
        CommandCase{"YesShows", {"MOUSE,YES"}, true, false},
        CommandCase{"NHides", {"MOUSE,Y", "MOUSE,N"}, false, false},
        CommandCase{"CursorFileShapesAndShows", {"MOUSE,C=C:BLOCK.M"}, true, true},
        CommandCase{"HiddenKeepsTheShape", {"MOUSE,C=C:BLOCK.M", "MOUSE,N"}, false, true},
        CommandCase{"ShownAgainWithTheLastShape",
                    {"MOUSE,C=C:BLOCK.M", "MOUSE,N", "MOUSE,C=C:NONE.M", "MOUSE,YES"},
                    true,
                    true},
        CommandCase{
            "ShortFileChangesNothing", {"MOUSE,C=C:BLOCK.M", "MOUSE,C=C:SHORT.M"}, true, true},
        CommandCase{"RefusedFileDoesNotShow", {"MOUSE,N", "MOUSE,C=C:SHORT.M"}, false, false}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

struct Spot {
  int row = 0;
  int column = 0;
};

// Where a text starts on the screen; row 0 when it is not there.
Spot find_text(const pc::Video& video, std::string_view text) {
  for (int row = 1; row <= video.rows(); ++row) {
    for (int column = 1; column + static_cast<int>(text.size()) - 1 <= video.columns(); ++column) {
      bool found = true;
      for (std::size_t at = 0; at < text.size() && found; ++at) {
        found = video.character_at(row, column + static_cast<int>(at)) ==
                static_cast<std::uint8_t>(text[at]);
      }
      if (found) {
        return {row, column};
      }
    }
  }
  return {};
}

class FormOverThePointer : public ::testing::TestWithParam<int> {};

// A pop-up form put up under the pointer shows the pointer on its own cells; taken away, it
// leaves the screen and the pointer over it as they were.
TEST_P(FormOverThePointer, LeavesNoTraceWhenTakenAway) {
  const int screen_mode = GetParam();
  DisplayFixture dm;
  pc::Video& video = dm.pc.machine.video;
  pc::Mouse& mouse = dm.pc.machine.mouse;
  ASSERT_EQ(video.set_mode(screen_mode), 0);
  for (int x = 0; x < video.mode().width_px; ++x) {
    video.set_pixel(x, x % 200, 1 + x % 15);
  }
  dm.load_library();
  dm.setup({"USE,QVOURIS0.AID", "MOUSE,Y", "OPEN,ABANDON.AID"});
  const Spot spot = find_text(video, "Leave");
  ASSERT_GT(spot.row, 0) << dm.pc.screen_text();
  const int row = spot.row;
  const int column = spot.column;
  dm.setup({"CLOSE"});

  mouse.move_to_cell(video.mode(), row, column);
  const pc::Video before = video;
  const pc::Video shown_before = pc::with_pointer(video, mouse);
  dm.setup({"OPEN,ABANDON.AID"});
  ASSERT_EQ(video.character_at(row, column), 'L');
  const pc::Video shown_over_form = pc::with_pointer(video, mouse);
  if (!video.mode().graphics) {
    const pc::Cell under = video.cell(row, column);
    const auto inverted = static_cast<std::uint8_t>((under.attribute & 0x77U) ^ 0x77U);
    EXPECT_EQ(shown_over_form.cell(row, column), (pc::Cell{'L', inverted}));
  }
  EXPECT_FALSE(same_picture(shown_over_form, video));
  dm.setup({"CLOSE"});
  EXPECT_TRUE(same_picture(video, before));
  EXPECT_TRUE(same_picture(pc::with_pointer(video, mouse), shown_before));
}

INSTANTIATE_TEST_SUITE_P(Modes, FormOverThePointer, ::testing::Values(0, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Mode" + std::to_string(info.param);
                         });

TEST(MousePointer, ModeChangeKeepsShapeAndVisibility) {
  DisplayFixture dm;
  pc::Video& video = dm.pc.machine.video;
  const pc::Mouse& mouse = dm.pc.machine.mouse;
  dm.pc.drive_c.write("BLOCK.M", cursor_file(8, 8, 0x0000, 0xFFFF));
  dm.setup({"MOUSE,C=C:BLOCK.M"});
  ASSERT_EQ(video.set_mode(12), 0);
  dm.pc.machine.mouse.move_to_pixel(video.mode(), 600, 470);
  EXPECT_EQ(pc::with_pointer(video, mouse).pixel(600, 470), 15);
  ASSERT_EQ(video.set_mode(7), 0);  // the position lies past this mode's virtual screen
  EXPECT_TRUE(mouse.shown());
  EXPECT_EQ(mouse.shape(), block_shape());
  const pc::Video shown = pc::with_pointer(video, mouse);
  EXPECT_EQ(shown.pixel(300, 199), 15) << "held at the bottom edge";
  ASSERT_EQ(video.set_mode(0), 0);
  const pc::Video text = pc::with_pointer(video, mouse);
  EXPECT_EQ(text.cell(25, 76), (pc::Cell{' ', 0x70}));
}

// While a form runs, the host's pointer moves the mouse; the form never sees the moves.
TEST(MousePointer, MovesDuringAFormRunNeverReachTheForm) {
  DisplayFixture dm;
  dm.load_library();
  dm.setup({"USE,QVOURIS0.AID", "MOUSE,Y", "EXIT,ESC=A"});
  dm.keys("MOVE 5 10 MOVE 7 12 ESC");
  EXPECT_EQ(dm.answer("SCRE,RC"), "1 ESC \r");
  EXPECT_EQ(dm.pc.front_end.keys_left(), 0U);
  const pc::Mouse& mouse = dm.pc.machine.mouse;
  EXPECT_EQ(mouse.cell(dm.pc.machine.video.mode()).row, 7);
  EXPECT_EQ(mouse.cell(dm.pc.machine.video.mode()).column, 12);
  EXPECT_EQ(dm.answer("RECO,REP"), "0 \r") << "no field was edited";
}

}  // namespace
