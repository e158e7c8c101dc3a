// Terminals whose answers to the start-up questions come late or cut in two (a slow link, a
// multiplexer): no piece of them is ever a key, whether the start-up's wait gave up on the first
// piece or the answers all came after it.
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "pc/mouse.h"
#include "pc/terminal/terminal_front_end.h"
#include "pc/video.h"
#include "support/temp_folder.h"
#include "terminal/front_end_child.h"
#include "terminal/pty_session.h"

namespace pc::terminal {
namespace {

struct LateCase {
  const char* what;
  std::string at_questions;         // what the terminal answers at once
  std::vector<std::string> pieces;  // what comes later, each after the program read for a while
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const LateCase& c, std::ostream* out) {
  *out << c.what;
}

// The program reads keys for a while (longer than any delay of the key decoder's), reporting
// any it gets; then "polled".
void read_for_a_while(FrontEnd& front_end, int report) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
  while (std::chrono::steady_clock::now() < until) {
    if (const auto key = front_end.poll_key()) {
      report_line(report, key_text(*key));
    }
    pollfd wait{STDIN_FILENO, POLLIN, 0};
    poll(&wait, 1, 10);
  }
}

class LateAnswers : public testing::TestWithParam<LateCase> {};

TEST_P(LateAnswers, NeverReachTheProgram) {
  const LateCase& c = GetParam();
  PtySession session(25, 80, [&c](int report) {
    auto opened = TerminalFrontEnd::open();
    if (!opened.ok()) {
      report_line(report, "open failed: " + opened.error);
      return 90;
    }
    auto front_end = std::move(opened.value);
    for (std::size_t piece = 0; piece < c.pieces.size(); ++piece) {
      read_for_a_while(*front_end, report);
      report_line(report, "polled " + std::to_string(piece));
    }
    Video video;
    report_line(report, key_text(front_end->wait_key(video, Mouse{})));
    return 0;
  });
  ASSERT_TRUE(session.wait_for_output("\x1b[c"));
  session.type(c.at_questions);
  for (std::size_t piece = 0; piece < c.pieces.size(); ++piece) {
    ASSERT_TRUE(session.wait_for_report("polled " + std::to_string(piece) + "\n"));
    session.type(c.pieces[piece] + (piece + 1 == c.pieces.size() ? "x" : ""));
  }
  EXPECT_EQ(session.wait_for_exit(), 0);
  std::string expected;
  for (std::size_t piece = 0; piece < c.pieces.size(); ++piece) {
    expected += "polled " + std::to_string(piece) + "\n";
  }
  EXPECT_EQ(session.report(), expected + "key 'x' 0 0\n");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, LateAnswers,
    testing::Values(LateCase{"the device attributes cut in two", "\x1b[6;16;8t\x1b[?62;", {"22c"}},
                    LateCase{"kitty's answer cut in two", "\x1b_Gi=31;O", {"K\x1b\\"}},
                    LateCase{"the cell size cut in two", "\x1b[6;16", {";8t"}},
                    LateCase{"all of them after the wait",
                             "",
                             {"\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[4;400;640t\x1b[?62;22c"}},
                    LateCase{"all after the wait, the last one cut in two",
                             "",
                             {"\x1b[6;16;8t\x1b[?62;", "22c"}}));

// qvmouse itself: the rest of a cut answer comes once the main form shows, before what the
// user types into the first field; the field holds only what was typed.
struct FieldCase {
  const char* what;
  std::string first_piece;
  std::string rest;
  std::string typed_rest;  // what the rest would put into the field as keys
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const FieldCase& c, std::ostream* out) {
  *out << c.what;
}

class LateAnswerField : public testing::TestWithParam<FieldCase> {};

TEST_P(LateAnswerField, HoldsOnlyWhatTheUserTyped) {
  const FieldCase& c = GetParam();
  const testing_support::TempFolder folder;
  const std::string dump = (folder.path() / "screen.txt").string();
  PtySession session(25, 80, [&folder, &dump](int) {
    if (chdir(folder.path().c_str()) != 0) {
      return 91;
    }
    execl(QVMOUSE_PATH, "qvmouse", "--dump-screen", dump.c_str(), nullptr);
    return 92;
  });
  ASSERT_TRUE(session.wait_for_output("\x1b[c"));
  session.type(c.first_piece);
  ASSERT_TRUE(session.wait_for_output("MOUSE CURSOR EDITOR"));
  session.type(c.rest);
  session.type("ZQX\x03");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  const std::vector<std::uint8_t> bytes = folder.read("screen.txt");
  const std::string screen(bytes.begin(), bytes.end());
  EXPECT_NE(screen.find("ZQX"), std::string::npos) << screen;
  EXPECT_EQ(screen.find(c.typed_rest + "ZQX"), std::string::npos) << screen;
}

INSTANTIATE_TEST_SUITE_P(Terminals, LateAnswerField,
                         testing::Values(FieldCase{"device attributes", "\x1b[?62;", "22c", "22C"},
                                         FieldCase{"kitty", "\x1b_Gi=31;O", "K\x1b\\", "K"}));

}  // namespace
}  // namespace pc::terminal
