// What terminals answer to the start-up questions, picked out of what else they send, and the
// drawing chosen from it.
#include "pc/terminal/graphics_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc::terminal {
namespace {

struct AnswerCase {
  const char* terminal;
  std::string bytes;  // what the terminal sent while it was asked
  bool complete;
  bool sixel;
  bool kitty;
  CellSize cell;
  int text_width_px;
  std::string other;  // what the key decoder gets
  std::optional<AnswerRest> rest_due = std::nullopt;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const AnswerCase& c, std::ostream* out) {
  *out << c.terminal;
}

AnswerRest control_rest(char final_byte) {
  return AnswerRest{AnswerRest::Kind::control_sequence, final_byte};
}

class Answers : public testing::TestWithParam<AnswerCase> {};

TEST_P(Answers, ArePickedOutWhateverPiecesTheyComeIn) {
  const AnswerCase& c = GetParam();
  // All at once, and cut at every byte: a slow line delivers any split.
  for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
    SCOPED_TRACE("cut at " + std::to_string(split));
    AnswerReader reader;
    reader.feed(std::string_view(c.bytes).substr(0, split));
    reader.feed(std::string_view(c.bytes).substr(split));
    EXPECT_EQ(reader.complete(), c.complete);
    EXPECT_EQ(reader.answers().sixel, c.sixel);
    EXPECT_EQ(reader.answers().kitty, c.kitty);
    EXPECT_EQ(reader.answers().cell, c.cell);
    EXPECT_EQ(reader.answers().text_width_px, c.text_width_px);
    EXPECT_EQ(reader.take_other_bytes(), (OtherBytes{c.other, c.rest_due}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, Answers,
    testing::Values(
        AnswerCase{"xterm -ti vt340", "\x1b[6;20;10t\x1b[4;500;800t\x1b[?63;1;2;4;6;9;15;22c", true,
                   true, false, CellSize{10, 20}, 800, ""},
        AnswerCase{"xterm without sixel", "\x1b[6;13;6t\x1b[?64;1;2;6;9;15;18;21;22c", true, false,
                   false, CellSize{6, 13}, 0, ""},
        AnswerCase{"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;18;9t\x1b[4;450;720t\x1b[?62;c", true, false,
                   true, CellSize{9, 18}, 720, ""},
        AnswerCase{"a terminal that knows the protocol but has no such images",
                   "\x1b_Gi=31;ENOTSUPPORTED:no images here\x1b\\\x1b[?62;22c", true, false, false,
                   CellSize{}, 0, ""},
        AnswerCase{"another program's graphics answer is not ours", "\x1b_Gi=7;OK\x1b\\\x1b[?62c",
                   true, false, false, CellSize{}, 0, "\x1b_Gi=7;OK\x1b\\"},
        AnswerCase{"tmux: its own attributes, nothing passed through", "\x1b[?1;2c", true, false,
                   false, CellSize{}, 0, ""},
        AnswerCase{"keys typed while the answers come are kept in order",
                   "a\x1b[A\x1b[6;16;8tb\x1b[<35;4;5M\x1b[?62;4c\r", true, true, false,
                   CellSize{8, 16}, 0, "a\x1b[Ab\x1b[<35;4;5M\r"},
        AnswerCase{"no answer at all", "", false, false, false, CellSize{}, 0, ""},
        AnswerCase{"a size cut short is left out, its rest due", "x\x1b[6;16", false, false, false,
                   CellSize{}, 0, "x", control_rest('t')},
        AnswerCase{"the device attributes cut short", "\x1b[6;16;8t\x1b[?62;", false, false, false,
                   CellSize{8, 16}, 0, "", control_rest('c')},
        AnswerCase{"kitty's answer cut short", "\x1b_Gi=31;O", false, false, false, CellSize{}, 0,
                   "", AnswerRest{AnswerRest::Kind::string, 0}},
        AnswerCase{"kitty's answer cut before its backslash", "a\x1b_Gi=31;OK\x1b", false, false,
                   false, CellSize{}, 0, "a", AnswerRest{AnswerRest::Kind::string_end, 0}},
        AnswerCase{"a key cut short is handed on", "\x1b[1;5", false, false, false, CellSize{}, 0,
                   "\x1b[1;5"},
        AnswerCase{"secondary attributes and other reports are no answer",
                   "\x1b[>41;379;0c\x1b[8;25;80t\x1b[?62c", true, false, false, CellSize{}, 0,
                   "\x1b[>41;379;0c\x1b[8;25;80t"},
        AnswerCase{"Alt with a key and Escape",
                   "\x1b"
                   "a\x1b\x1b[?62c",
                   true, false, false, CellSize{}, 0,
                   "\x1b"
                   "a\x1b"}));

TEST(Answers, AStringWithoutItsEndIsGivenUpOnceTooLong) {
  AnswerReader reader;
  const std::string noise = "\x1b_G" + std::string(600, 'x');
  reader.feed(noise);
  reader.feed("\x1b[?62;4c");
  EXPECT_TRUE(reader.complete());
  EXPECT_TRUE(reader.answers().sixel);
  EXPECT_EQ(reader.take_other_bytes().bytes, noise);
}

TEST(Answers, TheQuestionsEndWithTheDeviceAttributes) {
  const std::string with_kitty = graphics_questions(true);
  EXPECT_TRUE(with_kitty.starts_with("\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"));
  EXPECT_TRUE(with_kitty.ends_with("\x1b[16t\x1b[14t\x1b[c"));
  EXPECT_EQ(graphics_questions(false), "\x1b[16t\x1b[14t\x1b[c");
}

struct ChoiceCase {
  const char* what;
  GraphicsChoice choice;
  TerminalAnswers answers;
  CellSize window_cell;
  TerminalGraphics expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.what;
}

class Choices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choices, FollowTheUserThenTheAnswers) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(choose_graphics(c.choice, c.answers, c.window_cell, 80, 25), c.expected);
}

constexpr TerminalAnswers sixel_terminal{true, true, false, CellSize{10, 20}, 800, 500};
constexpr TerminalAnswers kitty_terminal{true, false, true, CellSize{}, 720, 450};
constexpr TerminalAnswers both{true, true, true, CellSize{9, 18}, 0, 0};
constexpr TerminalAnswers plain{true, false, false, CellSize{10, 20}, 0, 0};
constexpr TerminalAnswers silent{};
constexpr TerminalAnswers sixel_without_size{true, true, false, CellSize{}, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, Choices,
    testing::Values(ChoiceCase{"sixel",
                               GraphicsChoice::automatic,
                               sixel_terminal,
                               {},
                               {ImageProtocol::sixel, {10, 20}}},
                    ChoiceCase{"kitty, its cell from the text area",
                               GraphicsChoice::automatic,
                               kitty_terminal,
                               {},
                               {ImageProtocol::kitty, {9, 18}}},
                    ChoiceCase{"kitty before sixel",
                               GraphicsChoice::automatic,
                               both,
                               {},
                               {ImageProtocol::kitty, {9, 18}}},
                    ChoiceCase{"the window's size before the answers",
                               GraphicsChoice::automatic,
                               both,
                               {8, 16},
                               {ImageProtocol::kitty, {8, 16}}},
                    ChoiceCase{"no images offered", GraphicsChoice::automatic, plain, {}, {}},
                    ChoiceCase{"nothing answered", GraphicsChoice::automatic, silent, {8, 16}, {}},
                    ChoiceCase{"sixel but no size to place it by",
                               GraphicsChoice::automatic,
                               sixel_without_size,
                               {},
                               {}},
                    ChoiceCase{"blocks asked for", GraphicsChoice::blocks, both, {8, 16}, {}},
                    ChoiceCase{"sixel asked for",
                               GraphicsChoice::sixel,
                               kitty_terminal,
                               {},
                               {ImageProtocol::sixel, {9, 18}}},
                    ChoiceCase{"kitty asked for without any answer",
                               GraphicsChoice::kitty,
                               silent,
                               {},
                               {ImageProtocol::kitty, {8, 16}}}));

// Cell sizes outside 4 x 6 to 64 x 128 pixels are passed over, wherever they come from; where
// the terminal gave only such, the screen is drawn in blocks even with a protocol chosen.
struct CellCase {
  const char* what;
  GraphicsChoice choice;
  CellSize window_cell;
  CellSize answered_cell;
  int text_width_px;
  int text_height_px;
  TerminalGraphics expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const CellCase& c, std::ostream* out) {
  *out << c.what;
}

class Cells : public testing::TestWithParam<CellCase> {};

TEST_P(Cells, AreTakenOnlyWithinTheUsableRange) {
  const CellCase& c = GetParam();
  const TerminalAnswers answers{
      true, true, false, c.answered_cell, c.text_width_px, c.text_height_px};
  EXPECT_EQ(choose_graphics(c.choice, answers, c.window_cell, 80, 25), c.expected);
}

constexpr auto automatic = GraphicsChoice::automatic;
constexpr TerminalGraphics blocks{};
constexpr TerminalGraphics sixel_on(CellSize cell) {
  return TerminalGraphics{ImageProtocol::sixel, cell};
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, Cells,
    testing::Values(CellCase{"the smallest", automatic, {4, 6}, {}, 0, 0, sixel_on({4, 6})},
                    CellCase{"the largest", automatic, {}, {64, 128}, 0, 0, sixel_on({64, 128})},
                    CellCase{"too narrow", automatic, {}, {3, 16}, 0, 0, blocks},
                    CellCase{"too low", automatic, {}, {8, 5}, 0, 0, blocks},
                    CellCase{"too wide", automatic, {}, {65, 128}, 0, 0, blocks},
                    CellCase{"too high", automatic, {}, {64, 129}, 0, 0, blocks},
                    CellCase{"a thousand pixels", automatic, {}, {1000, 1000}, 0, 0, blocks},
                    CellCase{"ten thousand, chosen by hand",
                             GraphicsChoice::sixel,
                             {},
                             {10000, 10000},
                             0,
                             0,
                             blocks},
                    CellCase{"from the text area", automatic, {}, {}, 80'000, 25'000, blocks},
                    CellCase{"a wrong window size, then a usable answer",
                             automatic,
                             {1000, 1000},
                             {9, 18},
                             0,
                             0,
                             sixel_on({9, 18})},
                    CellCase{"a wrong answer, then a usable text area",
                             automatic,
                             {},
                             {1, 1},
                             800,
                             500,
                             sixel_on({10, 20})}));

}  // namespace
}  // namespace pc::terminal
