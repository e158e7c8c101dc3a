// qvmouse on terminals that give cell sizes no terminal has (1000 x 1000 pixels and more, in
// their answers or their window size, at start-up or on a resize): graphics screens come in
// blocks at once, and SIGTERM still ends the program with its usual status.
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "support/temp_folder.h"
#include "terminal/pty_session.h"

namespace pc::terminal {
namespace {

struct HostileCase {
  const char* what;
  std::string answers;
  int window_cell_px;  // across and down, 0 for none
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const HostileCase& c, std::ostream* out) {
  *out << c.what;
}

int run_qvmouse(const testing_support::TempFolder& folder) {
  if (chdir(folder.path().c_str()) != 0) {
    return 91;
  }
  execl(QVMOUSE_PATH, "qvmouse", nullptr);
  return 92;
}

// From the main form to the grid editor in screen mode 7, a graphics screen.
void open_editor(PtySession& session) {
  ASSERT_TRUE(session.wait_for_output("MOUSE CURSOR EDITOR"));
  session.type("\t\t5");
  session.type("\x1b[21~");
}

void expect_terminated(PtySession& session) {
  session.signal(SIGTERM);
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
  EXPECT_TRUE(session.modes_restored());
}

class HostileCells : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileCells, DrawBlocks) {
  const HostileCase& c = GetParam();
  const testing_support::TempFolder folder;
  PtySession session(
      25, 80, [&folder](int) { return run_qvmouse(folder); }, c.window_cell_px, c.window_cell_px);
  ASSERT_TRUE(session.wait_for_output("\x1b[c"));
  session.type(c.answers);
  open_editor(session);
  ASSERT_TRUE(session.wait_for_output("Cursor shape")) << "the editor's labels as text";
  EXPECT_EQ(session.output().find("\x1bP"), std::string::npos);
  EXPECT_EQ(session.output().find("\x1b_Ga=T"), std::string::npos);
  expect_terminated(session);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, HostileCells,
    testing::Values(
        HostileCase{"sixel on cells of 1000 pixels", "\x1b[6;1000;1000t\x1b[?62;4;22c", 0},
        HostileCase{"kitty on cells of 10000 pixels",
                    "\x1b_Gi=31;OK\x1b\\\x1b[6;10000;10000t\x1b[?62;22c", 0},
        HostileCase{"a text area of 80000 x 25000 pixels", "\x1b[4;25000;80000t\x1b[?62;4;22c", 0},
        HostileCase{"a window size of 800 pixels a cell", "\x1b[?62;4;22c", 800}));

// Cells grown to 800 pixels on a resize (a font change, as the window size says): the image
// gives way to blocks.
TEST(HostileCells, OnAResizeDrawBlocks) {
  const testing_support::TempFolder folder;
  PtySession session(
      25, 80, [&folder](int) { return run_qvmouse(folder); }, 8, 16);
  ASSERT_TRUE(session.wait_for_output("\x1b[c"));
  session.type("\x1b[?62;4;22c");
  open_editor(session);
  ASSERT_TRUE(session.wait_for_output_after("MOUSE CURSOR EDITOR", "\x1bP")) << "an image first";
  const std::size_t before = session.output().size();
  session.resize(25, 80, 800, 800);
  ASSERT_TRUE(session.wait_for_output_from(before, "Cursor shape"));
  EXPECT_EQ(session.output().find("\x1bP", before), std::string::npos);
  expect_terminated(session);
}

}  // namespace
}  // namespace pc::terminal
