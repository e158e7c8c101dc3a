// Commands and the exact answers they leave in the request buffer.
#include <gtest/gtest.h>

#include "display_fixture.h"
#include "pc/dos/error_numbers.h"

namespace {

using display_testing::DisplayFixture;

// One exchange with a display of its own. The setup commands must succeed, while the command
// itself may be refused. What is expected is the text cut out by answer(): three characters for a
// refusal, which starts with 2, otherwise everything up to the carriage return. The second
// character gives the kind: blank for text, E for a number, C for a field with two characters of
// column after the return, M for the mouse.
struct AnswerCase {
  std::vector<std::string> setup;  // after LIBR and USE,QVOURIS0.AID
  std::string command;
  std::string expected;
};

// The setup and the command name the case, with "?" for a byte that is not plain text.
void PrintTo(const AnswerCase& c, std::ostream* out) {
  // Google Test finds this function through the type's namespace and uses it to describe the
  // parameter in its output.
  std::string name;
  for (const std::string& command : c.setup) {
    name += command + " then ";
  }
  name += c.command;
  for (const char ch : name) {
    const auto code = static_cast<unsigned char>(ch);
    *out << (code >= 32 && code < 127 ? ch : '?');
  }
}

class CommandAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(CommandAnswers, LeaveTheExactAnswer) {
  const AnswerCase& c = GetParam();
  DisplayFixture dm;
  dm.load_library();
  // This form is opened for every case; a case that needs another one opens it in its own setup,
  // which therefore has to run after this line.
  dm.setup({"USE,QVOURIS0.AID"});
  dm.setup(c.setup);
  // DIAG is sent only when the comparison fails, since the text after the check is not evaluated
  // otherwise. It tells why the display refused the command.
  EXPECT_EQ(dm.answer(c.command), c.expected) << c.command << "\n" << dm.send("DIAG");
}

// The frame character takes index 0, so cell n is the character at index n: L5 answers Y for 1 and
// 4, and N for 2.
const std::string row5 = "\xC3*  *            ";  // frame character, cells 1 and 4 marked

INSTANTIATE_TEST_SUITE_P(
    Table, CommandAnswers,
    ::testing::Values(
        // Keywords on their first four letters, in any case.
        AnswerCase{{}, "VERSION", "0 5.10\r"}, AnswerCase{{}, "vers", "0 5.10\r"},
        AnswerCase{{}, "COLOR,N", "0 \r"}, AnswerCase{{}, "COLO,N", "0 \r"},
        AnswerCase{{}, "COLOR,M", "0 \r"}, AnswerCase{{}, "COLOR,X", "2 6"},
        AnswerCase{{}, "FROB", "2 1"}, AnswerCase{{}, "", "2 1"}, AnswerCase{{}, "SU,LISTE", "2 1"},
        // Fields: text, numbers with a leading blank, rows, refusals.
        AnswerCase{{"DISP,REP=C:\\UTIL"}, "RECO,REP", "0 C:\\UTIL\r"},
        AnswerCase{{"disp,REP=a,b=c"}, "RECO,REP", "0 a,b=c\r"},
        AnswerCase{{"DISP,FICHIER=ABCDEFGHIJK"}, "RECO,FICHIER", "0 ABCDEFGH\r"},
        AnswerCase{{"DISP,MODE= 3"}, "RECO,MODE", "0E3\r"},
        AnswerCase{{"DISP,MODE=-1"}, "RECO,MODE", "0E-1\r"}, AnswerCase{{}, "RECO,MODE", "0E0\r"},
        AnswerCase{{"DISP,REP=AB"}, "RECO,REP,2", "0 Y\r"},
        AnswerCase{{"DISP,REP=AB"}, "RECO,REP,3", "0 N\r"}, AnswerCase{{}, "DISP,NOPE=1", "2 5"},
        AnswerCase{{}, "DISP,REP", "2 6"}, AnswerCase{{}, "DISP,REP,2=X", "2 5"},
        AnswerCase{{}, "DISP,REP,X=1", "2 6"}, AnswerCase{{}, "RECO,NOPE", "2 5"},
        AnswerCase{{}, "SDOW,NOPE", "2 5"},
        // The current field and FIRS.
        AnswerCase{{}, "CURR", "0CREP\r 1"}, AnswerCase{{"DISP,REP=C:\\"}, "CURR", "0CREP\r 4"},
        AnswerCase{{"FIRS,FICHIER"}, "CURR", "0CFICHIER\r 1"},
        AnswerCase{{"DISP,MODE= 3", "FIRS,MODE, 3"}, "CURR", "0CMODE\r 2"},
        AnswerCase{{}, "FIRS,NOPE", "2 5"},
        // Exit maps and runs.
        AnswerCase{{}, "EXIT,ESC=A,FK1=V,FK0=V,RET=N,TAB=N,BAT=P", "0 \r"},
        AnswerCase{{}, "EXIT, ESC = a ,RET=n", "0 \r"}, AnswerCase{{}, "EXIT,XYZ=A", "2 6"},
        AnswerCase{{}, "EXIT,ESC=Q", "2 6"}, AnswerCase{{}, "EXIT,ESC", "2 6"},
        AnswerCase{{}, "EXIT,RET=N,TAB=P", "2 6"}, AnswerCase{{}, "SCRE,FAST", "2 6"},
        AnswerCase{{}, "EXIT,ESC=A,ESC=N", "2 6"}, AnswerCase{{}, "EXIT,ESC=N,ESC=A", "0 \r"},
        // Forms.
        AnswerCase{{}, "USE,QVOURIS1.AID,1,20", "0 \r"}, AnswerCase{{}, "use,qvouris2.aid", "0 \r"},
        AnswerCase{{}, "USE,NOPE.AID", "2 4"}, AnswerCase{{}, "USE,QVOURIS1.AID,0,20", "2 6"},
        AnswerCase{{}, "USE,QVOURIS1.AID,1", "2 6"}, AnswerCase{{}, "CLOSE", "2 7"},
        AnswerCase{{}, "OPEN,ABANDON.AID", "0 \r"},
        AnswerCase{{"OPEN,ABANDON.AID"}, "CLOSE", "0 \r"}, AnswerCase{{}, "OPEN,NOPE.AID", "2 4"},
        // Editor rows: a letter and the row number, cells 1 to 16.
        AnswerCase{{"USE,QVOURIS1.AID,1,20", "DISP,LIGNE, 5=" + row5}, "RECO,L5, 1", "0 Y\r"},
        AnswerCase{{"USE,QVOURIS1.AID,1,20", "DISP,LIGNE, 5=" + row5}, "RECO,L5, 2", "0 N\r"},
        AnswerCase{{"USE,QVOURIS1.AID,1,20", "DISP,LIGNE, 5=" + row5}, "RECO,L5,4", "0 Y\r"},
        AnswerCase{{"USE,QVOURIS1.AID,1,20", "DISP,LIGNE, 5=" + row5}, "RECO,L5, 17", "0 N\r"},
        AnswerCase{{"USE,QVOURIS1.AID,1,20", "DISP,LIGNE, 5=" + row5},
                   "RECO,LIGNE, 5",
                   "0 " + row5 + "\r"},
        AnswerCase{{"USE,QVOURIS1.AID,1,20"}, "DISP,LIGNE, 17=x", "2 5"},
        AnswerCase{{"USE,QVOURIS1.AID,1,20"}, "DISP,EFF, 1=", "0 \r"},
        AnswerCase{{"USE,QVOURIS1.AID,1,20"}, "CURR", "0CL1\r 1"},
        AnswerCase{{"USE,QVOURIS1.AID,1,20", "FIRS,L12, 9"}, "CURR", "0CL12\r 9"},
        // Hot-spot fields P1 to P16.
        AnswerCase{{"USE,QVOURIS2.AID", "disp,P3=7"}, "RECO,P3", "0E7\r"},
        AnswerCase{{"USE,QVOURIS2.AID", "disp,P3=0"}, "RECO,P3", "0E0\r"},
        AnswerCase{{"USE,QVOURIS2.AID"}, "RECO,P16", "0E0\r"},
        AnswerCase{{"USE,QVOURIS2.AID"}, "RECO,P17", "2 5"},
        AnswerCase{{"USE,QVOURIS2.AID"}, "RECO,P0", "2 5"},
        // The list window.
        AnswerCase{{"OPEN,QVOURIS4.AID", "DISP,LISTE, 1=ALPHA"}, "RECO,LISTE", "0E1\r"},
        AnswerCase{{"OPEN,QVOURIS4.AID", "DISP,LISTE, 1=ALPHA", "SDOW,LISTE"},
                   "RECO,LISTE, 2",
                   "0 ALPHA\r"},
        AnswerCase{
            {"OPEN,QVOURIS4.AID", "DISP,LISTE, 2=BETA", "SUP,LISTE"}, "RECO,LISTE,1", "0 BETA\r"},
        AnswerCase{
            {"OPEN,QVOURIS4.AID", "DISP,LISTE,10=ZETA", "SUP,LISTE"}, "RECO,LISTE,10", "0 \r"},
        // Messages, modes and the mouse.
        AnswerCase{{}, "ERRO,INVALID DIRECTORY", "0 \r"},
        AnswerCase{{}, "ERROR, INVALID MODE ON THIS MACHINE", "0 \r"},
        AnswerCase{{}, "MESS, ", "0 \r"}, AnswerCase{{}, "MODE,3", "0 \r"},
        AnswerCase{{}, "MODE, 19", "0 \r"}, AnswerCase{{}, "MODE,20", "2 6"},
        AnswerCase{{}, "MODE,x", "2 6"}, AnswerCase{{}, "MOUSE,Y", "0M1\r"},
        AnswerCase{{}, "MOUSE,YES", "0M1\r"}, AnswerCase{{}, "MOUSE,N", "0M0\r"},
        AnswerCase{{}, "MOUSE,Z", "2 6"}, AnswerCase{{}, "MOUSE,C=C:NONE.M", "2 8"}));

// The table's tests are registered as Table/CommandAnswers, so these plain tests can use the same
// suite name without mixing two fixture classes in one suite.
TEST(CommandAnswers, WithoutLibraryOrFormAreRefused) {
  DisplayFixture dm;
  // No LIBR was sent, and the answer is the same 2 4 that an unknown form gets when the library is
  // loaded.
  EXPECT_EQ(dm.answer("USE,QVOURIS0.AID"), "2 4");
  EXPECT_EQ(dm.answer("OPEN,ABANDON.AID"), "2 4");
  // All of these work on the current form, so without one they get 2 7 whatever their arguments
  // are.
  for (const char* command :
       {"DISP,REP=X", "RECO,REP", "CURR", "FIRS,REP", "EXIT,ESC=A", "SCRE", "SDOW,LISTE"}) {
    EXPECT_EQ(dm.answer(command), "2 7") << command;
  }
  EXPECT_EQ(dm.answer("VERSION"), "0 5.10\r");
  EXPECT_EQ(dm.answer("FROB"), "2 1");
  // DIAG explains the last refusal, so FROB has to be the command just before it.
  EXPECT_EQ(dm.answer("DIAG"), "0 unknown command \"FROB\"\r");
}

// Answers that do not fit are cut at the end of the buffer; nothing past it changes.
TEST(CommandAnswers, AreCutAtTheEndOfAShortBuffer) {
  DisplayFixture dm;
  dm.load_library();
  dm.setup({"USE,QVOURIS0.AID", "DISP,REP=C:\\A\\VERY\\LONG\\DIRECTORY\\NAME"});
  // The buffer is the command, one byte of value 1 and the room asked for. VERSION with no room
  // gives 7 + 1 = 8 bytes; the answer fills 7 and the 1 is left. send() is used because answer()
  // would cut these bytes off.
  EXPECT_EQ(dm.send("VERSION", 0), std::string("0 5.10\r\x01"));
  // Five bytes hold the kind and the field name; the carriage return and the column are lost.
  EXPECT_EQ(dm.send("CURR", 0), "0CREP");
  // Nine bytes: two for the start of the answer and seven of the path. Three more bytes of room
  // below let three more characters through.
  EXPECT_EQ(dm.send("RECO,REP", 0), "0 C:\\A\\VE");
  EXPECT_EQ(dm.send("RECO,REP", 3), "0 C:\\A\\VERY\\");
  // A refusal is cut in the same way. It covers three of the five bytes here, leaving the B; in
  // the two bytes of the next case even its number is lost.
  EXPECT_EQ(dm.send("FROB", 0), std::string("2 1B\x01"));
  EXPECT_EQ(dm.send("X", 0), "2 ");
  // Bytes past the answer keep what they held.
  EXPECT_EQ(dm.send("VERSION", 4), std::string("0 5.10\r\x01    "));
}

TEST(CommandAnswers, ProbeWritesOnlyItsFirstByte) {
  DisplayFixture dm;
  std::vector<std::uint8_t> probe = {'C', 'O', 'L', 'O', 'R', ',', 'N', 1};
  dm.manager.interrupt(display::function_probe, probe);
  // The first letter turns into 0 and the COLOR command is not carried out, so no answer text
  // follows.
  EXPECT_EQ(std::string(probe.begin(), probe.end()), std::string("0OLOR,N\x01"));
  std::vector<std::uint8_t> other = probe;
  // A function number that the manager does not serve must leave the buffer as it was.
  dm.manager.interrupt(0x10, other);
  EXPECT_EQ(other, probe);
  std::vector<std::uint8_t> empty;
  // An empty buffer has no room even for the first byte of an answer, so both functions have to
  // return without writing.
  dm.manager.interrupt(display::function_probe, empty);
  dm.manager.interrupt(display::function_command, empty);
}

TEST(CommandAnswers, ErrorMessageBeepsAndStaysUntilTheNextKey) {
  DisplayFixture dm;
  dm.load_library();
  dm.setup({"USE,QVOURIS0.AID", "EXIT,ESC=A"});
  // The last row is kept before the message covers it, to compare once a key has been pressed.
  const std::string before = dm.row(25);
  dm.setup({"ERROR, ENTER ENTIRE PATH  (EX:  C:\\PROG)"});
  EXPECT_NE(dm.row(25).find("ENTER ENTIRE PATH  (EX:  C:\\PROG)"), std::string::npos);
  EXPECT_EQ(dm.pc.machine.speaker.tones().size(), 1u);
  // The keys must be queued before SCRE, which reads them until one ends the run. ESC does so
  // because of the exit map above; if the keys ran out first, send() would return a text saying
  // so.
  dm.keys(R"("x" ESC)");
  EXPECT_EQ(dm.answer("SCRE,RC"), "1 ESC \r");
  EXPECT_EQ(dm.row(25), before);
  // The typed x is stored as X, while text put in by DISP keeps its case.
  EXPECT_EQ(dm.answer("RECO,REP"), "0 X\r");  // the key that took the message away still counts
}

TEST(CommandAnswers, MouseCursorFileBecomesThePointer) {
  DisplayFixture dm;
  // The record is made of 16-bit words with the low byte first: x, y, 16 rows of screen mask from
  // byte 4, and 16 rows of cursor mask from byte 4 + 32 = 36, which ends at 68. The other 32 bytes
  // show that a longer file is accepted.
  std::vector<std::uint8_t> record(100, 0);
  record[0] = 3;     // hot spot x
  record[2] = 0xFF;  // hot spot y = -1
  record[3] = 0xFF;
  record[4] = 0xFF;  // screen mask row 1 = 0x3FFF
  record[5] = 0x3F;
  record[36] = 0x00;  // cursor mask row 1 = 0x8000
  record[37] = 0x80;
  dm.pc.drive_c.write("ARROW.M", record);
  // One byte short of a full record, the largest size that must still be refused.
  dm.pc.drive_c.write("SHORT.M", std::vector<std::uint8_t>(67, 0));
  EXPECT_EQ(dm.answer("MOUSE,C=C:ARROW.M"), "0M1\r");
  // The bytes FF FF come back as -1, so the hot spot is read as signed and may lie outside the
  // picture.
  EXPECT_EQ(dm.answer("MOUSE,?"), "0 ON 3,-1 C:ARROW.M\r");
  EXPECT_EQ(dm.answer("MOUSE,C=C:SHORT.M"), "2 8");
  // Asked at once, before another refusal can replace the reason.
  EXPECT_NE(dm.answer("DIAG").find("67 bytes"), std::string::npos);
  // A path that climbs above the root of the drive gets the same refusal as an unusable file.
  EXPECT_EQ(dm.answer("MOUSE,C=C:..\\..\\ETC\\PASSWD"), "2 8");
  EXPECT_EQ(dm.answer("MOUSE,?"), "0 ON 3,-1 C:ARROW.M\r");  // a refused file changes nothing
}

}  // namespace

// A message longer than the form takes the whole last row, and one longer than the row takes
// the row above too: the user always reads all of it.
TEST(CommandAnswers, LongMessagesAreShownWhole) {
  struct Case {
    int screen_mode;
    std::string form;
    std::string message;
    // The topmost row in which the message may start: 25 demands that it fits on the last row, 24
    // allows it two.
    int first_row;
  };
  // The message has 48 characters, more than a row of 40 columns can hold.
  const std::string file_message = "MOUSE CURSOR DESCRIPTION FILE INVALID OR UNKNOWN";
  const std::vector<Case> cases{
      {0, "USE,QVOURIS0.AID", file_message, 25},
      {1, "USE,QVOURIS1.AID", file_message, 24},
      {2, "USE,QVOURIS3.AID,1,20", file_message, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form + " in screen mode " + std::to_string(c.screen_mode));
    DisplayFixture dm;
    dm.load_library();
    // The test stops if the mode cannot be set, since the rows expected depend on it.
    ASSERT_EQ(dm.pc.machine.video.set_mode(c.screen_mode), 0);
    dm.setup({c.form, "ERRO," + c.message});
    std::string shown;
    for (int row = c.first_row; row <= 25; ++row) {
      shown += dm.row(row);
    }
    // Runs of blanks become one and leading blanks go, so a message split over two rows can be
    // found as one text: "INVALID   " followed by "  OR" gives "INVALID OR". For this to work the
    // message itself must have single blanks only.
    std::string words;
    for (char ch : shown) {
      if (ch != ' ' || (!words.empty() && words.back() != ' ')) {
        words += ch;
      }
    }
    EXPECT_NE(words.find(c.message), std::string::npos) << shown;
  }
}
