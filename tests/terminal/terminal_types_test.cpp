// Terminal types other than xterm: padding in their strings never shows, and a terminal that
// cannot place its cursor is refused before anything is written to it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "pc/terminal/screen_renderer.h"
#include "pc/terminal/terminal_output.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"
#include "terminal/render_capture.h"

namespace pc::terminal {
namespace {

struct PaddingCase {
  const char* what;
  std::string capability;
  std::string expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const PaddingCase& c, std::ostream* out) {
  *out << c.what;
}

class Padding : public testing::TestWithParam<PaddingCase> {};

TEST_P(Padding, IsTakenOutOfCapabilities) {
  EXPECT_EQ(without_padding(GetParam().capability), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, Padding,
    testing::Values(PaddingCase{"at the end", "\x1b[H\x1b[J$<50>", "\x1b[H\x1b[J"},
                    PaddingCase{"in the middle", "\x1b[m$<2>\x0f", "\x1b[m\x0f"},
                    PaddingCase{"tenths, per line and mandatory", "a$<2.5*/>b", "ab"},
                    PaddingCase{"two in a row", "$<5>$<3>x", "x"},
                    PaddingCase{"a dollar sign of its own stays", "$x$<y>$<", "$x$<y>$<"},
                    PaddingCase{"empty padding stays", "$<>", "$<>"},
                    PaddingCase{"no padding", "\x1b[?1049l", "\x1b[?1049l"}));

// vt100's clear, cursor address and attributes carry padding; none of it may reach the screen.
TEST(TerminalTypes, Vt100PaddingNeverReachesTheTerminal) {
  RenderCapture capture("vt100", 24, 80);
  Frame frame;
  frame.rows = 24;
  frame.columns = 80;
  frame.glyphs.assign(std::size_t{24} * 80, Glyph{U'x', 15, 0});
  frame.glyphs.at(100) = Glyph{U'y', 7, 0};
  frame.cursor_visible = true;
  std::string written = capture.take_output();
  capture.renderer().draw(frame);
  written += capture.take_output();
  EXPECT_EQ(capture.screen().text()[1], std::string(20, 'x') + "y" + std::string(59, 'x'));
  frame.glyphs.at(200) = Glyph{U'z', 7, 0};
  capture.renderer().draw(frame);
  written += capture.take_output();
  capture.resize(10, 40);
  capture.renderer().draw(frame);  // the "too small" message
  written += capture.take_output();
  written += capture.renderer().restore_sequence();
  written += capture.finish();
  EXPECT_NE(written.find("\x1b[H\x1b[J"), std::string::npos);
  EXPECT_EQ(written.find("$<"), std::string::npos);
}

struct RefusedCase {
  const char* terminal_type;
  const char* terminfo_source;  // compiled into a folder of the test's own; null: the system's
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const RefusedCase& c, std::ostream* out) {
  *out << c.terminal_type;
}

class CursorlessTerminals : public testing::TestWithParam<RefusedCase> {};

TEST_P(CursorlessTerminals, AreRefusedBeforeAnythingIsWritten) {
  const RefusedCase& c = GetParam();
  testing_support::TempFolder folder;
  if (c.terminfo_source != nullptr && !testing_support::have_tool("tic")) {
    GTEST_SKIP() << "tic (ncurses-bin) is needed to compile the test's terminal type";
  }
  if (c.terminfo_source != nullptr) {
    const std::filesystem::path source = folder.write_text("types.src", c.terminfo_source);
    ASSERT_EQ(testing_support::run_tool(
                  "tic -o " + testing_support::shell_quoted((folder.path() / "terminfo").string()) +
                  " " + testing_support::shell_quoted(source.string()))
                  .status,
              0);
    setenv("TERMINFO", (folder.path() / "terminfo").c_str(), 1);
  }
  std::FILE* output = std::tmpfile();
  std::FILE* input = std::fopen("/dev/null", "r");
  const ScreenRenderer::Created renderer = ScreenRenderer::create(c.terminal_type, output, input);
  unsetenv("TERMINFO");
  EXPECT_EQ(renderer.value, nullptr);
  EXPECT_EQ(renderer.error,
            std::string("terminal type ") + c.terminal_type +
                " cannot place the cursor; a full-screen terminal is needed (TERM=xterm "
                "or vt100, for instance)");
  std::fflush(output);
  EXPECT_EQ(std::ftell(output), 0);
  std::fclose(output);
  std::fclose(input);
}

INSTANTIATE_TEST_SUITE_P(Types, CursorlessTerminals,
                         testing::Values(RefusedCase{"dumb", nullptr},
                                         RefusedCase{"qv-printer",
                                                     "qv-printer|a printing terminal,\n"
                                                     "\thc, os, cols#132,\n"
                                                     "\tbel=^G, cr=\\r, cud1=\\n, ind=\\n,\n"
                                                     "\tcup=\\E[%i%p1%d;%p2%dH,\n"}));

}  // namespace
}  // namespace pc::terminal
