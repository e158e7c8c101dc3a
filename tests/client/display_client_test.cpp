/*
 * Checks how the display client decodes raw answers, with a scripted channel in place of the
 * resident program and a headless PC for screen and keys. A decode test queues an answer, sends a
 * command and compares the client's reply fields. The answer is written over the request buffer,
 * so a short one leaves request bytes behind it, and fields that an answer does not set keep
 * earlier values; many cases rest on these two effects. The last group covers the fatal stop,
 * which shows a message, waits for a key and ends the program.
 */
#include "client/display_client.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/headless_pc.h"
#include "support/scripted_channel.h"

namespace {

using client::DisplayReply;
using testing_support::ScriptedChannel;

// Every field, so a failing case shows the whole record.
std::string describe(const DisplayReply& r) {
  // Replies are compared as this text. The quotes keep "" and " " apart; numbers print with six
  // significant digits, so a difference beyond them would go unnoticed.
  std::ostringstream out;
  out << "double_value=" << r.double_value << " kind='" << r.kind << "' int_value=" << r.int_value
      << " data='" << r.data << "' real_value=" << r.real_value << " exit_key='" << r.exit_key
      << "' mouse_value=" << r.mouse_value << " error_code=" << r.error_code << " field_name='"
      << r.field_name << "' field_column=" << r.field_column;
  return out.str();
}

// real_value is derived from double_value, so a reply in which the two disagree needs a test of
// its own. The defaults are the values of a fresh reply.
DisplayReply reply_of(double double_value, std::string kind, std::int16_t int_value,
                      std::string data, std::string exit_key, std::int16_t mouse_value = 0,
                      std::int16_t error_code = 0, std::string field_name = {},
                      std::int16_t field_column = 0) {
  DisplayReply r;
  r.double_value = double_value;
  r.kind = std::move(kind);
  r.int_value = int_value;
  r.data = std::move(data);
  r.real_value = static_cast<float>(double_value);
  r.exit_key = std::move(exit_key);
  r.mouse_value = mouse_value;
  r.error_code = error_code;
  r.field_name = std::move(field_name);
  r.field_column = field_column;
  return r;
}

// One decode: the answers in earlier set up the old field values, then raw is decoded for command.
// overflow_errors counts the errors of that last answer alone.
struct DecodeCase {
  std::string name;
  std::vector<std::string> earlier;  // raw answers of the calls before, to "CURR"
  std::string command;
  std::string raw;  // written over the request buffer from its first byte
  DisplayReply expected;
  int overflow_errors = 0;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
  *out << c.name;
}

// Members are built in this order, so pc and channel must stay above the client that is
// constructed from them.
class Decode : public testing::TestWithParam<DecodeCase> {
 protected:
  testing_support::HeadlessPc pc;
  ScriptedChannel channel;
  client::DisplayClient client{channel, pc.machine};
  std::vector<int> errors;
};

TEST_P(Decode, LeavesTheReplyFields) {
  const DecodeCase& c = GetParam();
  client.on_error = [this](int error_number) { errors.push_back(error_number); };
  for (const std::string& answer : c.earlier) {
    channel.queue("", answer);
    client.display_command("CURR");
  }
  // Overflows in the earlier answers do not count against the case.
  errors.clear();
  channel.queue("", c.raw);
  client.display_command(c.command);
  EXPECT_EQ(describe(client.reply), describe(c.expected));
  // A vector of that many sixes, so both the number of handler calls and their argument are
  // checked.
  EXPECT_EQ(errors, std::vector<int>(static_cast<std::size_t>(c.overflow_errors), 6));
  EXPECT_EQ(client.last_buffer().size(), c.command.size() + 91);
}

// Status 2 with 3 as its third byte. That byte lands in exit_key and, being a digit, in
// error_code; kind, data and numbers stay.
const std::string refused_after_number = "2 3";

// Byte 1 is the status and byte 2 the kind. With status 0 the data starts at byte 3; with status 1
// bytes 3 to 5 are the exit key, byte 6 is skipped and the data starts at byte 7, so "1 RET?ABC\r"
// gives RET and ABC. Data ends at the first carriage return from its start on and is empty without
// one. Kind C also reads the two characters after it: "123" gives column 12. A raw "0" over
// "COLO,N" leaves "0OLO,N", hence kind O.
INSTANTIATE_TEST_SUITE_P(
    Answers, Decode,
    testing::Values(
        DecodeCase{"DoneWithKindAndData",
                   {"1 RET xyz\r"},
                   "DISP,REP=X",
                   "0XABC\r",
                   reply_of(0, "X", 0, "ABC", "RET")},
        DecodeCase{"EndedByExitKeyByteSixIgnored",
                   {},
                   "SCRE,VERIF,RC",
                   "1 RET?ABC\r",
                   reply_of(0, " ", 0, "ABC", "RET")},
        DecodeCase{"CarriageReturnBeforeTheDataStartIsNotTheEnd",
                   {},
                   "SCRE,VERIF,RC",
                   "1\rRET\rABC\r",
                   reply_of(0, "\r", 0, "ABC", "RET")},
        DecodeCase{"RefusedKeepsEverythingButTheDigit",
                   {"1 FK1 x\r", "0E2.5\r"},
                   "LIBR,X",
                   refused_after_number,
                   reply_of(2.5, "E", 2, "2.5", "3", 0, 3)},
        DecodeCase{"RefusedWithANonDigit", {}, "LIBR,X", "2 X", reply_of(0, "", 0, "", "X")},
        DecodeCase{"ErrorCodeSurvivesLaterAnswers",
                   {"2 4"},
                   "COLO,N",
                   "0 \r",
                   reply_of(0, " ", 0, "", "4", 0, 4)},
        DecodeCase{"CarriageReturnAtTheDataStart",
                   {"0 OLD\r"},
                   "RECO,REP",
                   "0 \r",
                   reply_of(0, " ", 0, "", "")},
        DecodeCase{"NoCarriageReturnLeavesDataEmpty",
                   {"0 OLD\r"},
                   "RECO,REP",
                   "0 ABC",
                   reply_of(0, " ", 0, "", "")},
        DecodeCase{
            "KindByteReadEvenWhenNotWritten", {}, "COLO,N", "0", reply_of(0, "O", 0, "", "")},
        DecodeCase{"StatusOneWithoutCarriageReturn",
                   {},
                   "SCRE,RC",
                   "1 ESC",
                   reply_of(0, " ", 0, "", "ESC")},
        DecodeCase{"FieldAndTwoDigitColumn",
                   {},
                   "CURR",
                   "0CL5\r12",
                   reply_of(0, "C", 0, "L5", "", 0, 0, "L5", 12)},
        DecodeCase{"FieldAndBlankDigitColumn",
                   {},
                   "CURR",
                   "0CL5\r 7",
                   reply_of(0, "C", 0, "L5", "", 0, 0, "L5", 7)},
        DecodeCase{"ColumnIsTheTwoCharactersAfterTheCarriageReturn",
                   {},
                   "CURR",
                   "0CL5\r123",
                   reply_of(0, "C", 0, "L5", "", 0, 0, "L5", 12)},
        DecodeCase{"FieldWithoutCarriageReturnKeepsTheColumn",
                   {"0CL5\r12"},
                   "CURR",
                   "0CL6",
                   reply_of(0, "C", 0, "", "", 0, 0, "", 12)},
        DecodeCase{"ColumnSurvivesOtherKinds",
                   {"0CL5\r12"},
                   "RECO,REP",
                   "0 ABC\r",
                   reply_of(0, " ", 0, "ABC", "", 0, 0, "L5", 12)},
        DecodeCase{
            "NumberHalfDownToEven", {}, "RECO,MODE", "0E2.5\r", reply_of(2.5, "E", 2, "2.5", "")},
        DecodeCase{
            "NumberHalfUpToEven", {}, "RECO,MODE", "0E3.5\r", reply_of(3.5, "E", 4, "3.5", "")},
        DecodeCase{"NegativeNumberAfterABlank",
                   {},
                   "RECO,MODE",
                   "0E -12\r",
                   reply_of(-12, "E", -12, " -12", "")},
        DecodeCase{"NumberWithoutDigitsIsZero",
                   {"0E7\r"},
                   "RECO,MODE",
                   "0E\r",
                   reply_of(0, "E", 0, "", "")},
        DecodeCase{"RealLeavesTheIntegerZero",
                   {"0E7\r"},
                   "RECO,X",
                   "0R2.5\r",
                   reply_of(2.5, "R", 0, "2.5", "")},
        DecodeCase{"MouseValueInHexadecimal",
                   {},
                   "MOUSE,Y",
                   "0M&H10\r",
                   reply_of(0, "M", 0, "&H10", "", 16)},
        DecodeCase{"MouseValueSurvivesOtherKinds",
                   {"0M9\r"},
                   "RECO,REP",
                   "0 A\r",
                   reply_of(0, " ", 0, "A", "", 9)},
        DecodeCase{"NumbersResetByTheNextAnswer",
                   {"0E7\r"},
                   "RECO,REP",
                   "0 A\r",
                   reply_of(0, " ", 0, "A", "")},
        DecodeCase{"IntegerOverflowKeepsZeroAndSetsTheReals",
                   {"0E7\r"},
                   "RECO,MODE",
                   "0E40000\r",
                   reply_of(40000, "E", 0, "40000", ""),
                   1},
        DecodeCase{"MouseOverflowKeepsTheOldValue",
                   {"0M5\r"},
                   "MOUSE,Y",
                   "0M-99999\r",
                   reply_of(0, "M", 0, "-99999", "", 5),
                   1}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

class DisplayClientTest : public testing::Test {
 protected:
  testing_support::HeadlessPc pc;
  ScriptedChannel channel;
  client::DisplayClient client{channel, pc.machine};
};

TEST_F(DisplayClientTest, RequestHoldsCommandEndByteAndNinetyBlanksAndIsSentUnchanged) {
  channel.queue("", "0 \r");
  client.display_command("  disp,Rep=a ");
  EXPECT_EQ(channel.commands(), std::vector<std::string>{"  disp,Rep=a "});
  const std::vector<std::uint8_t>& buffer = client.last_buffer();
  ASSERT_EQ(buffer.size(), 13U + 91U);
  // The three bytes of the answer replace the two blanks and the d; the rest of the command is
  // still there.
  EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + 13), std::string("0 \r") + "isp,Rep=a ");
  EXPECT_EQ(buffer[13], 1);
  EXPECT_EQ(std::string(buffer.begin() + 14, buffer.end()), std::string(90, ' '));
}

TEST_F(DisplayClientTest, AnswerFillingTheWholeBufferReadsNoFurther) {
  // The carriage return is the very last byte: the column reads from it alone.
  std::string answer = "0C" + std::string(92, 'A') + "\r";
  // 2 + 92 + 1 is 95 bytes, exactly the size of the request: the four letters of CURR plus 91.
  channel.queue("", answer);
  // A value other than 0 shows that the decode wrote the column and did not merely leave it.
  client.reply.field_column = 9;
  client.display_command("CURR");
  EXPECT_EQ(client.reply.field_name, std::string(92, 'A'));
  EXPECT_EQ(client.reply.field_column, 0);
}

// on_error is left unset here. 1E9 is beyond 16 bits, so int_value stays 0 while both reals take
// the number.
TEST_F(DisplayClientTest, OverflowWithoutAHandlerIsIgnoredAndTheDecodeGoesOn) {
  channel.queue("", "0E1E9\r");
  client.display_command("RECO,MODE");
  EXPECT_EQ(client.reply.int_value, 0);
  EXPECT_EQ(client.reply.double_value, 1E9);
  EXPECT_FLOAT_EQ(client.reply.real_value, 1E9F);
}

// A program's handler may send commands of its own while the decode is under way (qvmouse shows
// its message); the reals still come from the answer that overflowed.
TEST_F(DisplayClientTest, OverflowHandlerSendingACommandLeavesTheRealsOfTheOverflowingAnswer) {
  channel.queue("RECO,MODE", "0E40000\r");
  channel.queue("ERRO", "0E7\r");
  client.on_error = [this](int) { client.display_command("ERRO,DISK ERROR ... TRY AGAIN"); };
  client.display_command("RECO,MODE");
  // The nested ERRO answer carries 7; finding it in one of these fields would mean the inner
  // decode had overwritten the outer one.
  EXPECT_EQ(client.reply.double_value, 40000);
  EXPECT_FLOAT_EQ(client.reply.real_value, 40000.0F);
  EXPECT_EQ(client.reply.int_value, 0);
}

TEST_F(DisplayClientTest, RealBeyondSinglePrecisionBecomesInfinityInRealValue) {
  channel.queue("", "0R1E300\r");
  client.display_command("RECO,X");
  // 1E300 fits a double, but a float ends near 3.4E38.
  EXPECT_EQ(client.reply.double_value, 1E300);
  EXPECT_TRUE(std::isinf(client.reply.real_value));
}

TEST_F(DisplayClientTest, ProbeTellsResidentFromAbsentAndLeavesTheReplyAlone) {
  client.reply.data = "kept";
  EXPECT_TRUE(client.probe());
  channel.resident = false;
  EXPECT_FALSE(client.probe());
  EXPECT_EQ(channel.probes(), 2U);
  // The probe is counted apart from commands and sends none.
  EXPECT_TRUE(channel.commands().empty());
  EXPECT_EQ(client.reply.data, "kept");
}

class FatalStop : public DisplayClientTest {
 protected:
  void SetUp() override { channel.resident = false; }
};

TEST_F(FatalStop, MessagesAtTheCursorInTheCurrentColoursThenOneFreshKeyEndsWithZero) {
  ASSERT_EQ(pc.machine.video.locate(5, 10), 0);
  ASSERT_EQ(pc.machine.video.set_colours(14, 1), 0);
  // The x waits in the keyboard before the program starts and the y comes from the script, so the
  // test can tell which of the two ended the wait.
  pc.machine.keyboard.type_ahead(pc::Key::character('x'));
  pc.front_end.script(R"("y")");
  bool returned = false;
  int status = pc::run_program([&] {
    client.display_command("COLO,N");
    returned = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(returned);
  std::vector<std::string> rows = pc.screen();
  // Rows count from 1 for locate and from 0 in this vector: row 5 is rows[4], and column 10 leaves
  // nine blanks in front.
  EXPECT_EQ(rows[4], std::string(9, ' ') + "ERROR: DISPLAY.COM MUST BE LOADED");
  EXPECT_EQ(rows[5], "Strike a key");
  // Background 1 in the high four bits and foreground 14 in the low four make 0x1E.
  EXPECT_EQ(pc.machine.video.cell(5, 10).attribute, 0x1E);
  EXPECT_EQ(pc.machine.video.cell(6, 1).attribute, 0x1E);
  EXPECT_EQ(pc.machine.video.cursor_row(), 7);
  EXPECT_EQ(pc.machine.video.cursor_column(), 1);
  // The typed-ahead key was thrown away; the wait took the next one.
  EXPECT_EQ(pc.front_end.keys_left(), 0U);
  EXPECT_EQ(pc.front_end.waits(), 1U);
}

// The channel answers this time, but 9 is none of the statuses 0, 1 and 2 used by the decode
// cases, and it ends the program as an absent display manager does.
TEST_F(FatalStop, AnyUnknownStatusStopsToo) {
  channel.resident = true;
  channel.queue("", "9 garbage\r");
  pc.front_end.script("RET");
  EXPECT_EQ(pc::run_program([&] { client.display_command("COLO,N"); }), 0);
  EXPECT_NE(pc.screen_text().find("ERROR: DISPLAY.COM MUST BE LOADED\nStrike a key\n"),
            std::string::npos);
}

// Only the typed-ahead key exists. Since it is thrown away, the wait turns to the empty script and
// the exception passes out through run_program; a normal end would mean the old key had been
// accepted.
TEST_F(FatalStop, WithoutAKeyTheProgramKeepsWaiting) {
  pc.machine.keyboard.type_ahead(pc::Key::character('x'));
  EXPECT_THROW(pc::run_program([&] { client.display_command("COLO,N"); }), pc::ScriptExhausted);
}

}  // namespace
