// The front end on a real (pseudo) terminal in a child process: keys, the first picture,
// resizing, and the terminal given back however the program ends.
#include "pc/terminal/terminal_front_end.h"

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <string>

#include "pc/mouse.h"
#include "pc/program_exit.h"
#include "pc/video.h"
#include "terminal/front_end_child.h"

namespace pc {
namespace {

using terminal::expect_terminal_given_back;
using terminal::key_text;
using terminal::mouse_on;
using terminal::PtySession;
using terminal::read_keys;
using terminal::report_line;

TEST(TerminalFrontEnd, KeysClicksAndPointerMovesReachTheProgram) {
  PtySession session(30, 100, [](int report) { return read_keys(report, 8); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  EXPECT_NE(session.output().find(mouse_on), std::string::npos);
  // The 80 x 25 screen sits 2 rows down and 10 columns in: its first cell is 3,11.
  session.type("\x1b[Aa\x1b[<0;11;3M\x1b[<0;1;1M\x1b[<0;90;27M");
  ASSERT_TRUE(session.wait_for_report("key click 25 80"));
  session.type("\x1b[<35;12;4M");  // a move with no button held
  ASSERT_TRUE(session.wait_for_report("key move 2 2"));
  // A burst of moves is read as its last move, the one off the screen lost; a move with the
  // left button held is a place a drag passed, read on its own.
  session.type("\x1b[<35;30;10M\x1b[<35;5;5M\x1b[<35;40;12M\x1b[<32;90;27M");
  ASSERT_TRUE(session.wait_for_report("key move 25 80"));
  session.type("\x1b");  // a lone Escape, answered once the short delay has passed
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(),
            "key Up 0 0\n"
            "key 'a' 0 0\n"
            "key click 1 1\n"
            "key click 25 80\n"
            "key move 2 2\n"
            "key move 10 30\n"
            "key move 25 80\n"
            "key Esc 0 0\n");
  expect_terminal_given_back(session);
}

TEST(TerminalFrontEnd, CtrlCEndsTheProgramWith130) {
  PtySession session(25, 80, [](int report) { return read_keys(report, 2); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("x\x03");
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_EQ(session.report(), "key 'x' 0 0\n");
  expect_terminal_given_back(session);
}

TEST(TerminalFrontEnd, ClosedTerminalEndsTheProgram) {
  PtySession session(25, 80, [](int report) { return read_keys(report, 1); });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.hang_up();
  const int status = session.wait_for_exit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGHUP);
}

TEST(TerminalFrontEnd, F12TakesAScreenshotSaysSoOnTheTitleAndNeverReachesTheProgram) {
  PtySession session(25, 80, [](int report) {
    auto opened = TerminalFrontEnd::open();
    if (!opened.ok()) {
      report_line(report, "open failed: " + opened.error);
      return 90;
    }
    auto front_end = std::move(opened.value);
    int shots = 0;
    front_end->set_screenshot_taker([&shots] {
      ++shots;
      return "saved \x1b[2J QVSHOT0" + std::to_string(shots) + ".PNG";
    });
    Video video;
    video.print("READY", false);
    const Mouse mouse;
    report_line(report, key_text(front_end->wait_key(video, mouse)));
    report_line(report, "shots " + std::to_string(shots));
    front_end.reset();
    return 0;
  });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("\x1b[24~\x1b[24;2~x");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(), "key 'x' 0 0\nshots 2\n");
  const std::string& output = session.output();
  // The user's title is saved first and put back at the end; control bytes never reach it.
  const auto pushed = output.find("\x1b[22;2t");
  const auto second_title = output.find("\x1b]2;saved [2J QVSHOT02.PNG\x07");
  const auto popped = output.rfind("\x1b[23;2t");
  ASSERT_NE(pushed, std::string::npos);
  ASSERT_NE(second_title, std::string::npos) << output;
  ASSERT_NE(popped, std::string::npos);
  EXPECT_LT(pushed, second_title);
  EXPECT_LT(second_title, popped);
  expect_terminal_given_back(session);
}

// A pointer move and F12 read at once: the shot shows the pointer where it moved to.
TEST(TerminalFrontEnd, F12AfterAPointerMoveShowsThePointerMoved) {
  PtySession session(25, 80, [](int report) {
    auto opened = TerminalFrontEnd::open();
    if (!opened.ok()) {
      return 90;
    }
    auto front_end = std::move(opened.value);
    Video video;
    Mouse mouse;
    front_end->set_screenshot_taker([&] {
      const Mouse::CellPosition at = mouse.cell(video.mode());
      report_line(report, "shot at " + std::to_string(at.row) + "," + std::to_string(at.column));
      return std::string();
    });
    video.print("READY", false);
    for (int count = 0; count < 2; ++count) {
      const Key key = front_end->wait_key(video, mouse);
      if (key.name == KeyName::mouse_move) {
        mouse.move_to_cell(video.mode(), key.row, key.column);  // as the keyboard does
      }
      report_line(report, key_text(key));
    }
    front_end.reset();
    return 0;
  });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("\x1b[<35;12;4M\x1b[24~x");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(), "key move 4 12\nshot at 4,12\nkey 'x' 0 0\n");
}

TEST(TerminalFrontEnd, ResizedTerminalIsRedrawn) {
  PtySession session(25, 60, [](int report) { return read_keys(report, 1); });
  ASSERT_TRUE(session.wait_for_output("too small"));
  EXPECT_EQ(session.output().find("READY"), std::string::npos);
  session.resize(25, 80);
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("q");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(), "key 'q' 0 0\n");
}

TEST(TerminalFrontEnd, KeysWhileTheScreenDoesNotFitAreDroppedWithABeep) {
  PtySession session(20, 60, [](int report) { return read_keys(report, 1); });
  ASSERT_TRUE(session.wait_for_output("too small"));
  session.type(" x\x1b[<35;5;5M\x1b[A");  // a pointer move among them rings nothing
  ASSERT_TRUE(session.wait_for_output("\a\a\a"));
  session.resize(25, 80);
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("q");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(), "key 'q' 0 0\n");
  EXPECT_EQ(std::count(session.output().begin(), session.output().end(), '\a'), 3);
}

// Waits until standard input has bytes, without reading them.
void wait_for_input() {
  pollfd wait{STDIN_FILENO, POLLIN, 0};
  poll(&wait, 1, -1);
}

// A busy program reads late: the end of a sequence already waits unread when the escape delay
// has passed since its start was read.
TEST(TerminalFrontEnd, AHeldSequenceCompletesFromBytesAlreadyWaiting) {
  PtySession session(25, 80, [](int report) {
    auto opened = TerminalFrontEnd::open();
    if (!opened.ok()) {
      return 90;
    }
    auto front_end = std::move(opened.value);
    Video video;
    const Mouse mouse;
    video.print("READY", false);
    report_line(report, "ready");
    wait_for_input();
    report_line(report, front_end->poll_key() ? "a key too early" : "held");
    wait_for_input();
    usleep(100'000);  // four times the escape delay
    report_line(report, key_text(front_end->wait_key(video, mouse)));
    return 0;
  });
  ASSERT_TRUE(session.wait_for_report("ready\n"));
  session.type("\x1b[");
  ASSERT_TRUE(session.wait_for_report("held\n"));
  session.type("A");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(), "ready\nheld\nkey Up 0 0\n");
}

TEST(TerminalFrontEnd, ToneRingsTheBellAndPollDoesNotWait) {
  PtySession session(25, 80, [](int report) {
    return read_keys(report, 1, [](FrontEnd& front_end) {
      front_end.tone(300, 27);
      if (!front_end.poll_key()) {
        const std::string text = "no key\n";
        [[maybe_unused]] const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
      }
    });
  });
  ASSERT_TRUE(session.wait_for_output("READY"));
  session.type("t");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_NE(session.output().find('\a'), std::string::npos);
  EXPECT_NE(session.output().find("no key"), std::string::npos);
}

TEST(TerminalFrontEnd, OpenFailsCleanlyOnAnUnknownTerminalType) {
  PtySession session(25, 80, [](int report) {
    setenv("TERM", "no-such-terminal", 1);
    const auto opened = TerminalFrontEnd::open();
    report_line(report, opened.ok() ? "opened" : opened.error);
    return opened.ok() ? 1 : 0;
  });
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_EQ(session.report(),
            "cannot start the terminal screen for terminal type no-such-terminal\n");
  EXPECT_TRUE(session.modes_restored());
}

TEST(TerminalFrontEnd, OpenFailsCleanlyWithoutATerminal) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int null_input = ::open("/dev/null", O_RDONLY);
    dup2(null_input, STDIN_FILENO);
    const auto opened = TerminalFrontEnd::open();
    _exit(opened.value == nullptr && opened.error == "standard input and output must be a terminal"
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace pc
