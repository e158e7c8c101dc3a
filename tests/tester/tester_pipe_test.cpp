/*
 * Feeds the tester command lines from a temporary file and compares what it writes to a second
 * one. The pipe sits between the tester and a channel: it hands over the lines, passes the
 * commands on and prints one answer a line. It also wraps the front end, so a form run still takes
 * its keys from a script. Each run builds its own machine, drive and display manager, so no state
 * passes from one case to the next.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/channel.h"
#include "display/display_manager.h"
#include "host/command_pipe.h"
#include "host/embedded_channel.h"
#include "pc/headless/headless_front_end.h"
#include "pc/headless/scripted_front_end.h"
#include "pc/machine.h"
#include "support/temp_folder.h"
#include "tester/tester.h"

namespace {

// The unique_ptr calls this only for a pointer that is not null, so fclose never gets a null file.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, FileCloser>;

// qvtest with its commands from a pipe, on the built-in display manager; form runs take the
// keys of a key script.
struct PipeRun {
  PipeRun(const std::string& lines, const std::string& keys, bool raw)
      : input(file_holding(lines)), pipe(forms_front_end(keys), input.get(), output.get(), raw) {
    // The folder is mapped before C becomes the current drive. The constructor uses EXPECT because
    // ASSERT needs a function that returns void.
    EXPECT_EQ(machine.dos.map_drive('C', drive_c.path()), 0);
    machine.dos.set_current_drive('C');
  }

  static std::unique_ptr<pc::FrontEnd> forms_front_end(const std::string& keys) {
    pc::ParsedScript parsed = pc::parse_script(keys);
    EXPECT_FALSE(parsed.error);
    return std::make_unique<pc::ScriptedFrontEnd>(std::move(parsed.steps), nullptr);
  }

  // A file of the pipe's lines, read from the start.
  static CFile file_holding(const std::string& text) {
    CFile file(std::tmpfile());
    std::fputs(text.c_str(), file.get());
    std::rewind(file.get());
    return file;
  }

  int run(client::Channel& channel) {
    // The channel is connected before the tester starts, since the tester is given the pipe and
    // reaches the display manager only through it.
    pipe.connect(channel);
    return pc::run_program([&] { qvtest::run(machine, pipe); });
  }

  // What the pipe wrote so far.
  std::string written() const { return read_back(output.get()); }

  // Everything written to `file`, from its start.
  static std::string read_back(std::FILE* file) {
    // The flush and the rewind let a stream that was just written be read. Reading stops at the
    // end of the file, so a second call gives the same text, as the failure messages need.
    std::fflush(file);
    std::rewind(file);
    std::string text;
    // An int keeps the byte FF apart from EOF.
    for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
      text += static_cast<char>(c);
    }
    return text;
  }

  // The order of these members matters, because each is built from earlier ones: the pipe takes
  // both file pointers, the machine the pipe, the manager the machine and the channel the manager.
  // Destruction runs backwards, so the files are closed last.
  CFile input;
  CFile output{std::tmpfile()};
  host::CommandPipe pipe;
  pc::Machine machine{pipe, pc::Adapter::vga};
  testing_support::TempFolder drive_c;
  display::DisplayManager manager{machine, display::Settings{QV_TEST_FORMS_DIR}};
  host::EmbeddedChannel channel{manager};
};

// The output's lines against the expected ones, where "*" stands for any line (the answer of
// LIBR counts the library's forms, which is the library's business).
bool same_lines(const std::string& output, const std::string& expected) {
  std::istringstream out(output);
  std::istringstream want(expected);
  std::string got_line;
  std::string want_line;
  for (;;) {
    const bool more_out = static_cast<bool>(std::getline(out, got_line));
    const bool more_want = static_cast<bool>(std::getline(want, want_line));
    // Both texts must end at the same line. A missing newline after the last line makes no
    // difference: "1\n4" equals "1\n4\n".
    if (!more_out || !more_want) {
      return more_out == more_want;
    }
    if (want_line != "*" && want_line != got_line) {
      return false;
    }
  }
}

struct PipeCase {
  std::string name;
  std::string lines;
  std::string keys;
  bool raw = false;
  std::string output;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const PipeCase& c, std::ostream* out) {
  *out << c.name;
}

class TesterInAPipe : public testing::TestWithParam<PipeCase> {};

// The status starts at -1, so only a run that really returned can pass as 0. Keys running out is
// reported as a failure with the script's own message.
TEST_P(TesterInAPipe, PrintsOneAnswerALineAndEndsWithStatusZero) {
  const PipeCase& c = GetParam();
  PipeRun run(c.lines, c.keys, c.raw);
  int status = -1;
  try {
    status = run.run(run.channel);
  } catch (const pc::ScriptExhausted& stop) {
    FAIL() << stop.message;
  }
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(same_lines(run.written(), c.output)) << run.written();
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, TesterInAPipe,
    testing::Values(
        PipeCase{"RefusedAndEmptyAnswers", "XYZZ\nUSE,NOPE.AID\nCOLO,N\n\n", "", false, "1\n4\n\n"},
        PipeCase{"EndOfInputEndsLikeAnEmptyLine", "XYZZ", "", false, "1\n"},
        PipeCase{"NothingIsReadAfterAnEmptyLine", "XYZZ\n\nUSE,NOPE.AID\n", "", false, "1\n"},
        PipeCase{"ALineOfBlanksEndsToo", "XYZZ\n   \nUSE,NOPE.AID\n", "", false, "1\n"},
        PipeCase{"CarriageReturnsOfWindowsLinesAreDropped", "XYZZ\r\nUSE,NOPE.AID\r\n", "", false,
                 "1\n4\n"},
        PipeCase{"ScreenShortcutSendsNothingAndGivesAnEmptyLine", "12\n0\nXYZZ\n", "", false,
                 "\n\n1\n"},
        PipeCase{"ModeLinesAreSwitchedAndSent", "mode,13\nXYZZ\n", "", false, "\n1\n"},
        PipeCase{"RawAnswersAsTheTraceWritesThem", "XYZZ\nCOLO,N\n", "", true,
                 "2 1Z\\x01\n0 \\x0DO,N\\x01\n"},
        PipeCase{"LinesInUtf8AreTypedInCodePage437", "XYZ\u251c\nXYZ\u20ac\nXYZ\xff\n", "", true,
                 "2 1\\xC3\\x01\n2 1?\\x01\n2 1\\xFF\\x01\n"},
        PipeCase{"AFormRunTakesTheKeysOfTheScript",
                 "LIBR,C:QVMOUSE.LBR,RC\nUSE,QVOURIS0.AID\nSCRE,VERIF,RC\nRECO,REP\n",
                 "END BS BS BS \"D:\\\\\" F10", false, "*\n\nFK0\nD:\\\n"}),
    [](const testing::TestParamInfo<PipeCase>& info) { return info.param.name; });

struct RefusalCase {
  std::string lines;
  std::string output;  // standard output, unchanged by the refusals
  // Empty when no line is refused; the test then also expects any_refused to be false.
  std::string errors;  // what the error stream names
};

TEST(TesterInAPipeRefusals, AreNamedWithLineCommandAndReasonBesideTheAnswers) {
  const std::vector<RefusalCase> cases = {
      {"XYZZ\nCOLO,N\nDISP,NOFIELD=3\n", "1\n\n7\n",
       "qvtest: line 1: XYZZ: unknown command \"XYZZ\"\n"
       "qvtest: line 3: DISP,NOFIELD=3: no form is current (USE one first)\n"},
      // Lines that send nothing still count; blanks around a command are not sent.
      {"12\n  USE,NOPE.AID  \nVERSION\n", "\n4\n*\n",
       "qvtest: line 2: USE,NOPE.AID: no form library is loaded (LIBR first)\n"},
      {"COLO,N\nVERSION\n", "\n*\n", ""},
      // A typed character outside ASCII is named as it was typed.
      {"X\u251c\n", "1\n", "qvtest: line 1: X\u251c: unknown command \"X\u251c\"\n"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.lines);
    PipeRun run(c.lines, "", false);
    const CFile errors(std::tmpfile());
    // Both reports are set up before the run. The pipe knows the line and the command, and the
    // callback asks the manager for the reason.
    run.pipe.report_to(errors.get(), "qvtest: ");
    run.pipe.report_refusals_to([&run] { return run.manager.last_refusal(); });
    EXPECT_EQ(run.run(run.channel), 0);
    EXPECT_TRUE(same_lines(run.written(), c.output)) << run.written();
    EXPECT_EQ(PipeRun::read_back(errors.get()), c.errors);
    EXPECT_EQ(run.pipe.any_refused(), !c.errors.empty());
  }
}

// END is the one key served; the form then waits for another and the script stops the run. LIBR
// and USE have answered by then, SCRE has not, so two lines are written.
TEST(TesterInAPipeStops, AFormWithoutKeysStopsWithTheScriptRunOut) {
  PipeRun run("LIBR,C:QVMOUSE.LBR,RC\nUSE,QVOURIS0.AID\nSCRE,VERIF,RC\n", "END", false);
  try {
    run.run(run.channel);
    FAIL() << "the form ran without keys";
  } catch (const pc::ScriptExhausted& stop) {
    EXPECT_NE(stop.message.find("ran out (1 key served)"), std::string::npos) << stop.message;
  }
  EXPECT_TRUE(same_lines(run.written(), "*\n\n")) << run.written();
}

// With commands from a pipe the missing display manager ends the run by a HostStop that carries
// status and message. Nothing goes to the output, so a reader of the answers never takes the error
// for one.
TEST(TesterInAPipeStops, NoDisplayManagerStopsWithStatusOneAndTheClientsMessage) {
  PipeRun run("VERSION\n", "", false);
  client::AbsentChannel absent;
  try {
    run.run(absent);
    FAIL() << "the tester went on without a display manager";
  } catch (const host::HostStop& stop) {
    EXPECT_EQ(stop.status, 1);
    EXPECT_EQ(stop.message, "ERROR: DISPLAY.COM MUST BE LOADED");
  }
  EXPECT_EQ(run.written(), "");
}

}  // namespace
