// qvmouse itself on pseudo terminals that answer like a sixel terminal, like kitty, and not at
// all: the images it writes, decoded (sixel by libsixel's sixel2png, kitty by the test's own
// reader) and reduced by their scale, equal its own screenshots of the same moments pixel for
// pixel; a terminal that answers nothing gets blocks and nothing stray.
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "pc/picture/png_file.h"
#include "support/temp_folder.h"
#include "terminal/image_terminal.h"
#include "terminal/pty_session.h"

namespace pc::terminal {
namespace {

enum class Answers : std::uint8_t { sixel, kitty, none };

struct ProgramCase {
  const char* name;
  Answers answers;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const ProgramCase& c, std::ostream* out) {
  *out << c.name;
}

// What each kind of terminal says to the start-up's questions: cells of 8 x 16 pixels.
std::string answers_of(Answers answers) {
  switch (answers) {
    case Answers::sixel:
      return "\x1b[6;16;8t\x1b[?62;4;22c";
    case Answers::kitty:
      return "\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?62;22c";
    case Answers::none:
      break;
  }
  return {};
}

int run_qvmouse(const testing_support::TempFolder& folder) {
  if (chdir(folder.path().c_str()) != 0) {
    return 91;
  }
  const std::string shots = folder.path().string();
  execl(QVMOUSE_PATH, "qvmouse", "--screenshot-dir", shots.c_str(), nullptr);
  return 92;
}

class ProgramOnATerminal : public testing::TestWithParam<ProgramCase> {
 protected:
  void SetUp() override {
    if (GetParam().answers == Answers::sixel && !ImageTerminal::can_decode_sixel()) {
      GTEST_SKIP() << "sixel2png (libsixel-bin) is not installed";
    }
  }

  // F12, then the wait for the title that says the shot was saved: the output up to it shows
  // the screen of that moment.
  void take_shot(PtySession& session, int number) {
    const std::size_t from = session.output().size();
    session.type("\x1b[24~");
    ASSERT_TRUE(session.wait_for_output_from(from, "QVSHOT0" + std::to_string(number) + ".PNG"))
        << "no screenshot";
  }

  // The terminal's image equals the screenshot: screen mode 7's 320 x 200 shown 640 x 400,
  // all but the last row of 8 x 8 cells, which is the message line's text.
  void expect_image_is_shot(const PtySession& session, int number) {
    ImageTerminal shown(25, 80, 8, 16);
    shown.feed(session.output());
    ASSERT_EQ(shown.fault(), "");
    const auto shot =
        picture::read_png(folder.path() / ("QVSHOT0" + std::to_string(number) + ".PNG"));
    ASSERT_TRUE(shot.ok()) << shot.error;
    ASSERT_EQ(shot.value.width_px, 320);
    EXPECT_EQ(shown.differs_from(shot.value, 192, 2, 2, GetParam().answers == Answers::sixel), "");
  }

  testing_support::TempFolder folder;
};

TEST_P(ProgramOnATerminal, TheEditorShowsItsExactPixels) {
  const ProgramCase& c = GetParam();
  PtySession session(25, 80, [this](int) { return run_qvmouse(folder); });
  ASSERT_TRUE(session.wait_for_output("\x1b[c")) << "the questions come at start-up";
  session.type(answers_of(c.answers));
  ASSERT_TRUE(session.wait_for_output("MOUSE CURSOR EDITOR"));
  // The first screen's clear wipes whatever a terminal may have shown of the questions.
  const std::size_t questions = session.output().find("\x1b[c");
  EXPECT_LT(session.output().find("\x1b[2J", questions),
            session.output().find("MOUSE CURSOR EDITOR"));

  session.type("\t\t5");
  session.type("\x1b[21~");  // F10: the editor in display mode 5, screen mode 7
  take_shot(session, 1);
  const std::string image_start = c.answers == Answers::kitty ? "\x1b_Ga=T" : "\x1bP";
  if (c.answers == Answers::none) {
    EXPECT_EQ(session.output().find("\x1bP"), std::string::npos);
    EXPECT_EQ(session.output().find("\x1b_Ga=T"), std::string::npos);
    EXPECT_NE(session.output().find("Cursor shape"), std::string::npos) << "text and blocks";
  } else {
    expect_image_is_shot(session, 1);
  }

  // Space sets the grid's cell under the cursor; the pointer moves over the grid.
  const std::size_t before_changes = session.output().size();
  session.type(" ");
  session.type("\x1b[<35;30;6M");
  take_shot(session, 2);
  if (c.answers != Answers::none) {
    expect_image_is_shot(session, 2);
    const std::string changes = session.output().substr(before_changes);
    EXPECT_LT(changes.size(), 8192U) << "only the changed pieces";
    EXPECT_NE(changes.find(image_start), std::string::npos);
  }

  session.type("\x03");  // Ctrl-C
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const std::string& output = session.output();
  const std::size_t main_screen = output.rfind("\x1b[?1049l");
  ASSERT_NE(main_screen, std::string::npos);
  if (c.answers == Answers::kitty) {
    const std::size_t cleared = output.rfind("\x1b_Ga=d,d=A");
    ASSERT_NE(cleared, std::string::npos) << "the images go before the screen is given back";
    EXPECT_LT(cleared, main_screen);
  }
  EXPECT_TRUE(session.modes_restored());
}

INSTANTIATE_TEST_SUITE_P(Terminals, ProgramOnATerminal,
                         testing::Values(ProgramCase{"sixel", Answers::sixel},
                                         ProgramCase{"kitty", Answers::kitty},
                                         ProgramCase{"silent", Answers::none}),
                         [](const testing::TestParamInfo<ProgramCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace pc::terminal
