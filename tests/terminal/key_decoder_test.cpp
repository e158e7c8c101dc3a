#include "pc/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "pc/mouse.h"

namespace pc::terminal {

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const TerminalInput& input, std::ostream* out) {
  if (input.kind != InputKind::key) {
    *out << (input.kind == InputKind::interrupt ? "interrupt" : "suspend");
    return;
  }
  if (input.kind == InputKind::screenshot) {
    *out << "screenshot";
    return;
  }
  *out << "key(name " << static_cast<int>(input.key.name) << ", code "
       << static_cast<int>(input.key.code) << ", at " << input.key.row << "," << input.key.column
       << ", buttons " << static_cast<int>(input.key.buttons) << ")";
}

namespace {

TerminalInput key(KeyName name) {
  return TerminalInput::of(Key::of(name));
}
TerminalInput character(char c) {
  return TerminalInput::of(Key::character(static_cast<std::uint8_t>(c)));
}
TerminalInput click(int row, int column) {
  return TerminalInput::of(Key::click(row, column));
}
TerminalInput move(int row, int column, std::uint8_t buttons = 0) {
  return TerminalInput::of(Key::move(row, column, buttons));
}
TerminalInput alt(char c) {
  return TerminalInput::of(Key::with_alt(static_cast<std::uint8_t>(c)));
}

// Everything the decoder hands out at a given time.
std::vector<TerminalInput> drain(KeyDecoder& decoder, std::int64_t now_ms) {
  std::vector<TerminalInput> inputs;
  while (const auto input = decoder.next(now_ms)) {
    inputs.push_back(*input);
  }
  return inputs;
}

struct SequenceCase {
  const char* terminal;
  std::string bytes;
  TerminalInput expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << c.terminal;
}

class KeySequences : public testing::TestWithParam<SequenceCase> {};

// Each key arrives whole in one read and is handed out at once, with nothing left behind even
// after the escape delay.
TEST_P(KeySequences, DecodeToOneKeyAtOnce) {
  const SequenceCase& c = GetParam();
  KeyDecoder decoder;
  decoder.feed(c.bytes, 1000);
  EXPECT_EQ(drain(decoder, 1000), std::vector<TerminalInput>{c.expected}) << c.terminal;
  EXPECT_EQ(drain(decoder, 5000), std::vector<TerminalInput>{}) << c.terminal;
  EXPECT_EQ(decoder.wait_ms(5000), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, KeySequences,
    testing::Values(
        // Cursor keys: normal and application mode, with modifiers, rxvt's shifted forms.
        SequenceCase{"xterm", "\x1b[A", key(KeyName::up)},
        SequenceCase{"xterm", "\x1b[B", key(KeyName::down)},
        SequenceCase{"xterm", "\x1b[C", key(KeyName::right)},
        SequenceCase{"xterm", "\x1b[D", key(KeyName::left)},
        SequenceCase{"xterm app", "\x1bOA", key(KeyName::up)},
        SequenceCase{"xterm app", "\x1bOB", key(KeyName::down)},
        SequenceCase{"xterm app", "\x1bOC", key(KeyName::right)},
        SequenceCase{"xterm app", "\x1bOD", key(KeyName::left)},
        SequenceCase{"xterm ctrl", "\x1b[1;5A", key(KeyName::up)},
        // An arrow with Shift is a key of its own; other modifiers are not told apart.
        SequenceCase{"xterm shift", "\x1b[1;2A", key(KeyName::shift_up)},
        SequenceCase{"xterm shift", "\x1b[1;2B", key(KeyName::shift_down)},
        SequenceCase{"xterm shift", "\x1b[1;2C", key(KeyName::shift_right)},
        SequenceCase{"xterm shift", "\x1b[1;2D", key(KeyName::shift_left)},
        SequenceCase{"xterm ctrl shift", "\x1b[1;6A", key(KeyName::shift_up)},
        SequenceCase{"xterm alt", "\x1b[1;3A", key(KeyName::up)},
        SequenceCase{"rxvt shift", "\x1b[b", key(KeyName::shift_down)},
        SequenceCase{"rxvt shift", "\x1b[d", key(KeyName::shift_left)},
        SequenceCase{"rxvt ctrl", "\x1bOd", key(KeyName::left)},
        // Home and End in all their forms.
        SequenceCase{"xterm", "\x1b[H", key(KeyName::home)},
        SequenceCase{"xterm app", "\x1bOH", key(KeyName::home)},
        SequenceCase{"vt220/tmux/linux", "\x1b[1~", key(KeyName::home)},
        SequenceCase{"rxvt", "\x1b[7~", key(KeyName::home)},
        SequenceCase{"xterm", "\x1b[F", key(KeyName::end)},
        SequenceCase{"xterm app", "\x1bOF", key(KeyName::end)},
        SequenceCase{"vt220/tmux/linux", "\x1b[4~", key(KeyName::end)},
        SequenceCase{"rxvt", "\x1b[8~", key(KeyName::end)},
        SequenceCase{"xterm shift", "\x1b[1;2H", key(KeyName::home)},
        // The editing block.
        SequenceCase{"vt220", "\x1b[2~", key(KeyName::insert)},
        SequenceCase{"vt220", "\x1b[3~", key(KeyName::del)},
        SequenceCase{"vt220", "\x1b[5~", key(KeyName::page_up)},
        SequenceCase{"vt220", "\x1b[6~", key(KeyName::page_down)},
        SequenceCase{"xterm ctrl", "\x1b[3;5~", key(KeyName::del)},
        SequenceCase{"rxvt ctrl", "\x1b[5^", key(KeyName::page_up)},
        SequenceCase{"rxvt shift", "\x1b[6$", key(KeyName::page_down)},
        SequenceCase{"rxvt ctrl shift", "\x1b[2@", key(KeyName::insert)},
        // Function keys.
        SequenceCase{"xterm", "\x1bOP", key(KeyName::f1)},
        SequenceCase{"xterm", "\x1bOQ", key(KeyName::f2)},
        SequenceCase{"xterm", "\x1bOR", key(KeyName::f3)},
        SequenceCase{"xterm", "\x1bOS", key(KeyName::f4)},
        SequenceCase{"xterm shift", "\x1b[1;2P", key(KeyName::f1)},
        SequenceCase{"konsole shift", "\x1bO2S", key(KeyName::f4)},
        SequenceCase{"rxvt", "\x1b[11~", key(KeyName::f1)},
        SequenceCase{"rxvt", "\x1b[12~", key(KeyName::f2)},
        SequenceCase{"rxvt", "\x1b[13~", key(KeyName::f3)},
        SequenceCase{"rxvt", "\x1b[14~", key(KeyName::f4)},
        SequenceCase{"xterm", "\x1b[15~", key(KeyName::f5)},
        SequenceCase{"xterm", "\x1b[17~", key(KeyName::f6)},
        SequenceCase{"xterm", "\x1b[18~", key(KeyName::f7)},
        SequenceCase{"xterm", "\x1b[19~", key(KeyName::f8)},
        SequenceCase{"xterm", "\x1b[20~", key(KeyName::f9)},
        SequenceCase{"xterm", "\x1b[21~", key(KeyName::f10)},
        SequenceCase{"xterm ctrl", "\x1b[21;5~", key(KeyName::f10)},
        SequenceCase{"xterm", "\x1b[24~", TerminalInput::screenshot()},
        SequenceCase{"xterm shift", "\x1b[24;2~", TerminalInput::screenshot()},
        SequenceCase{"linux", "\x1b[[A", key(KeyName::f1)},
        SequenceCase{"linux", "\x1b[[B", key(KeyName::f2)},
        SequenceCase{"linux", "\x1b[[C", key(KeyName::f3)},
        SequenceCase{"linux", "\x1b[[D", key(KeyName::f4)},
        SequenceCase{"linux", "\x1b[[E", key(KeyName::f5)},
        // Control keys.
        SequenceCase{"xterm", "\x1b[Z", key(KeyName::back_tab)},
        SequenceCase{"any", "\r", key(KeyName::enter)},
        SequenceCase{"any", "\n", key(KeyName::enter)},
        SequenceCase{"keypad", "\x1bOM", key(KeyName::enter)},
        SequenceCase{"any", "\t", key(KeyName::tab)},
        SequenceCase{"xterm", "\x7f", key(KeyName::backspace)},
        SequenceCase{"vt100", "\b", key(KeyName::backspace)},
        SequenceCase{"any", "\x03", TerminalInput::interrupt()},
        SequenceCase{"any", "\x1a", TerminalInput::suspend()},
        // Alt with a key: ESC first, or the meta bit on a byte that is no UTF-8.
        SequenceCase{"xterm alt", "\x1bx", alt('x')},
        SequenceCase{"xterm alt shift", "\x1bX", alt('X')},
        SequenceCase{"xterm alt", "\x1b ", alt(' ')}, SequenceCase{"xterm alt", "\x1b~", alt('~')},
        SequenceCase{"8-bit meta", "\xf8", alt('x')},
        SequenceCase{"8-bit meta shift", "\xc1", alt('A')},
        // Printable characters: ASCII edges, UTF-8 into the upper half of code page 437.
        SequenceCase{"any", " ", character(' ')}, SequenceCase{"any", "~", character('~')},
        SequenceCase{"any", "[", character('[')},
        SequenceCase{"utf-8", "\xc3\xa9", TerminalInput::of(Key::character(130))},      // é
        SequenceCase{"utf-8", "\xe2\x94\x9c", TerminalInput::of(Key::character(195))},  // ├
        SequenceCase{"utf-8", "\xc2\xb7", TerminalInput::of(Key::character(250))},      // ·
        SequenceCase{"utf-8", "\xe2\x96\x88", TerminalInput::of(Key::character(219))},  // █
        SequenceCase{"utf-8", "\xc2\xa0", TerminalInput::of(Key::character(255))},      // nbsp
        // Mouse reports: the SGR form and the older one, left button with or without modifiers.
        SequenceCase{"xterm sgr", "\x1b[<0;12;5M", click(5, 12)},
        SequenceCase{"xterm sgr", "\x1b[<0;1;1M", click(1, 1)},
        SequenceCase{"xterm sgr shift", "\x1b[<4;300;120M", click(120, 300)},
        SequenceCase{"xterm sgr ctrl", "\x1b[<16;2;3M", click(3, 2)},
        SequenceCase{"xterm x10", std::string("\x1b[M !&", 6), click(6, 1)},
        // Motion reports (any-event tracking): the pointer moves, with the buttons held.
        SequenceCase{"xterm sgr move", "\x1b[<35;12;5M", move(5, 12)},
        SequenceCase{"xterm sgr move left held", "\x1b[<32;1;1M", move(1, 1, left_button)},
        SequenceCase{"xterm sgr move middle held", "\x1b[<33;7;2M", move(2, 7, middle_button)},
        SequenceCase{"xterm sgr move right held", "\x1b[<34;80;25M", move(25, 80, right_button)},
        SequenceCase{"xterm sgr move with ctrl", "\x1b[<51;3;4M", move(4, 3)},
        SequenceCase{"xterm x10 move", std::string("\x1b[MC+%", 6), move(5, 11)}));

struct RunCase {
  const char* what;
  std::string bytes;
  std::vector<TerminalInput> expected;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.what;
}

class ByteRuns : public testing::TestWithParam<RunCase> {};

// Several pieces in one read, and bytes that must be dropped without losing their neighbours.
TEST_P(ByteRuns, DecodeInOrder) {
  const RunCase& c = GetParam();
  KeyDecoder decoder;
  decoder.feed(c.bytes, 0);
  EXPECT_EQ(drain(decoder, KeyDecoder::escape_delay_ms), c.expected) << c.what;
  EXPECT_EQ(decoder.wait_ms(1000), std::nullopt) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Mixed, ByteRuns,
    testing::Values(
        RunCase{"keys back to back",
                "a\x1b[A\x1bOP\x1b[21~\r",
                {character('a'), key(KeyName::up), key(KeyName::f1), key(KeyName::f10),
                 key(KeyName::enter)}},
        RunCase{"two escapes", "\x1b\x1b", {key(KeyName::escape), key(KeyName::escape)}},
        RunCase{"alt keys back to back", "\x1bq\x1bQq", {alt('q'), alt('Q'), character('q')}},
        RunCase{"escape before a control byte is escape",
                "\x1b\r\x1b\x7f",
                {key(KeyName::escape), key(KeyName::enter), key(KeyName::escape),
                 key(KeyName::backspace)}},
        RunCase{"meta bit on lead bytes followed by no continuation",
                "\xe1\xf3Q",
                {alt('a'), alt('s'), character('Q')}},
        RunCase{
            "escape before a sequence", "\x1b\x1b[B", {key(KeyName::escape), key(KeyName::down)}},
        RunCase{"unknown sequences are dropped whole",
                "\x1b[99~\x1b[1;5X\x1bOx\x1b[[Zq",
                {character('q')}},
        RunCase{
            "left and right press and let go; the middle button and sideways wheels are dropped",
            "\x1b[<0;5;5m\x1b[<96;5;5M\x1b[<2;5;5M\x1b[<1;5;5M\x1b[<66;5;5M\x1b[<2;6;5m"
            "\x1b[<1;5;5mz",
            {TerminalInput::of(Key::release(5, 5, left_button)),
             TerminalInput::of(Key::click(5, 5, right_button)),
             TerminalInput::of(Key::release(5, 6, right_button)),
             TerminalInput::of(Key::release(5, 5, middle_button)), character('z')}},
        RunCase{"the older form's release lets go of every button",
                std::string("\x1b[M#!&\x1b[M\"!&", 12),
                {TerminalInput::of(Key::release(6, 1, left_button | middle_button | right_button)),
                 TerminalInput::of(Key::click(6, 1, right_button))}},
        RunCase{"the wheel turned is Up or Down",
                "\x1b[<64;5;5M\x1b[<65;5;5M\x1b[<80;5;5M",
                {key(KeyName::up), key(KeyName::down), key(KeyName::up)}},
        RunCase{"a stream of motion reports between keys gives each move in order",
                "a\x1b[<35;1;1M\x1b[<35;2;1M\x1b[<32;3;1M\x1b[<0;3;1M\x1b[<0;3;1m\x1b[<35;0;1Mb",
                {character('a'), move(1, 1), move(1, 2), move(1, 3, left_button), click(1, 3),
                 TerminalInput::of(Key::release(1, 3, left_button)), character('b')}},
        RunCase{"a mouse report without coordinates is dropped", "\x1b[<0M.", {character('.')}},
        RunCase{"huge coordinates are clamped, not overflowed",
                "\x1b[<0;99999999999999999999;7M",
                {click(7, 9999)}},
        RunCase{
            "a control byte inside a sequence ends it there", "\x1b[1\r", {key(KeyName::enter)}},
        RunCase{"a long unknown sequence is dropped whole",
                "\x1b[" + std::string(40, '1') + "~b",
                {character('b')}},
        RunCase{"a sequence that never ends is dropped at its length limit",
                "\x1b[" + std::string(40, '1'),
                {}},
        RunCase{"a mouse report that never ends is dropped at its length limit",
                "\x1b[<" + std::string(40, '2'),
                {}},
        RunCase{"ctrl with a letter is a key; other control bytes are dropped",
                std::string("\x01\x04\x17\x1c\x00y", 6),
                {TerminalInput::of(Key::with_ctrl('A')), TerminalInput::of(Key::with_ctrl('D')),
                 TerminalInput::of(Key::with_ctrl('W')), character('y')}},
        RunCase{"utf-8 without a code page 437 form is dropped",
                "\xe2\x82\xac\xf0\x9f\x98\x80k",  // euro sign, emoji
                {character('k')}},
        RunCase{"utf-8 for ASCII symbols of the lower table half is dropped",
                "\xe2\x98\xba!",  // white smiling face is byte 1
                {character('!')}},
        RunCase{"broken utf-8 keeps the byte that broke it",
                "\xdb"
                "a\xe2\x94"
                "b\x80\xff\xc0\xaf",
                {character('a'), character('b')}},
        RunCase{"overlong and surrogate utf-8 is dropped",
                "\xe0\x80\xa0\xed\xa0\x80m",
                {character('m')}},
        RunCase{"answers of a terminal that came late are no keys",
                "a\x1b[?62;4c\x1b[>41;379;0c\x1b_Gi=31;OK\x1b\\\x1b[6;16;8tb\x1b[c",
                {character('a'), character('b'), key(KeyName::shift_right)}},
        RunCase{
            "a graphics answer ended by BEL, then a key", "\x1b_Gi=31;OK\x07q", {character('q')}},
        RunCase{"a graphics answer that never ends is dropped at its length limit",
                "\x1b_G" + std::string(600, 'x'),
                {}},
        RunCase{"ctrl-c among keys",
                "a\x03"
                "b",
                {character('a'), TerminalInput::interrupt(), character('b')}},
        RunCase{"ctrl-z among keys",
                "a\x1a"
                "b",
                {character('a'), TerminalInput::suspend(), character('b')}}));

// The escape delay, measured from the last byte that came.
struct TimingStep {
  std::string bytes;  // fed at at_ms before reading, when not empty
  std::int64_t at_ms;
  std::vector<TerminalInput> expected;
  std::optional<std::int64_t> wait_ms;
  // The start-up's wait gave up on an answer cut short: its rest is due after these bytes.
  std::optional<AnswerRest> rest_due = std::nullopt;
};

struct TimingCase {
  const char* what;
  std::vector<TimingStep> steps;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const TimingCase& c, std::ostream* out) {
  *out << c.what;
}

class EscapeTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(EscapeTiming, FollowsTheClock) {
  const TimingCase& c = GetParam();
  KeyDecoder decoder;
  for (std::size_t at = 0; at < c.steps.size(); ++at) {
    const TimingStep& step = c.steps[at];
    decoder.feed(step.bytes, step.at_ms);
    if (step.rest_due) {
      decoder.expect_answer_rest(*step.rest_due, step.at_ms);
    }
    EXPECT_EQ(drain(decoder, step.at_ms), step.expected) << c.what << ", step " << at;
    EXPECT_EQ(decoder.wait_ms(step.at_ms), step.wait_ms) << c.what << ", step " << at;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Delays, EscapeTiming,
    testing::Values(
        TimingCase{"lone escape waits 25 ms",
                   {{"\x1b", 100, {}, 25},
                    {"", 124, {}, 1},
                    {"", 125, {key(KeyName::escape)}, std::nullopt}}},
        TimingCase{"a sequence split across reads within the delay",
                   {{"\x1b", 0, {}, 25}, {"[", 10, {}, 25}, {"A", 30, {key(KeyName::up)}, {}}}},
        TimingCase{"escape and an introducer in one read, nothing after: alt with it",
                   {{"\x1bO", 0, {}, 25}, {"", 25, {alt('O')}, std::nullopt}}},
        TimingCase{"escape, then an introducer in a later read, nothing after: two keys",
                   {{"\x1b", 0, {}, 25},
                    {"[", 10, {}, 25},
                    {"", 35, {key(KeyName::escape), character('[')}, std::nullopt}}},
        TimingCase{
            "escape, then a key in a later read: two keys",
            {{"\x1b", 0, {}, 25}, {"x", 10, {key(KeyName::escape), character('x')}, std::nullopt}}},
        TimingCase{"a meta byte that could begin utf-8, nothing after: alt",
                   {{"\xe1", 0, {}, 25}, {"", 25, {alt('a')}, std::nullopt}}},
        TimingCase{"a longer piece cut short is dropped after the delay",
                   {{"\x1b[1;5", 0, {}, 25},
                    {"", 30, {}, std::nullopt},
                    {"x", 31, {character('x')}, std::nullopt}}},
        TimingCase{"keys before a held escape come out at once",
                   {{"ab\x1b", 0, {character('a'), character('b')}, 25},
                    {"", 25, {key(KeyName::escape)}, std::nullopt}}},
        TimingCase{"utf-8 split across reads",
                   {{"\xe2\x94", 0, {}, 25},
                    {"\x9c", 5, {TerminalInput::of(Key::character(195))}, std::nullopt}}},
        TimingCase{"half a mouse report after the delay is dropped",
                   {{"\x1b[<0;12", 0, {}, 25}, {"", 40, {}, std::nullopt}}},
        TimingCase{"a late graphics answer split across reads",
                   {{"\x1b_Gi=31", 0, {}, 25},
                    {";OK\x1b", 10, {}, 25},
                    {"\\x", 20, {character('x')}, std::nullopt}}},
        TimingCase{"escape and an underscore, nothing after: alt with it after the delay",
                   {{"\x1b_", 0, {}, 25}, {"", 25, {alt('_')}, std::nullopt}}},
        TimingCase{"a held escape is not handed out early by later reads of nothing",
                   {{"\x1b", 0, {}, 25}, {"", 0, {}, 25}, {"", 20, {}, 5}}}));

std::vector<TerminalInput> characters(std::string_view text) {
  std::vector<TerminalInput> inputs;
  for (const char c : text) {
    inputs.push_back(character(c));
  }
  return inputs;
}

constexpr AnswerRest attributes_rest{AnswerRest::Kind::control_sequence, 'c'};

// An answer cut in two, its first piece given up on when the delay has passed (here, or by the
// start-up's wait): its rest is dropped when it is the next to come, within a second.
INSTANTIATE_TEST_SUITE_P(
    LateRests, EscapeTiming,
    testing::Values(
        TimingCase{"the device attributes' rest 300 ms later",
                   {{"\x1b[?62;", 0, {}, 25},
                    {"", 25, {}, std::nullopt},
                    {"22cx", 325, {character('x')}, std::nullopt}}},
        TimingCase{
            "the cell size's rest",
            {{"\x1b[6;16", 0, {}, 25}, {"", 30, {}, {}}, {";8tx", 900, {character('x')}, {}}}},
        TimingCase{"kitty's answer's rest",
                   {{"\x1b_Gi=31;O", 0, {}, 25},
                    {"", 25, {}, std::nullopt},
                    {"K\x1b\\x", 300, {character('x')}, std::nullopt}}},
        TimingCase{"kitty's answer cut before its backslash",
                   {{"\x1b_Gi=31;OK\x1b", 0, {}, 25},
                    {"", 25, {}, std::nullopt},
                    {"\\q", 500, {character('q')}, std::nullopt}}},
        TimingCase{"a rest split again within the delay",
                   {{"\x1b[?62;", 0, {}, 25},
                    {"", 25, {}, std::nullopt},
                    {"2", 300, {}, 25},
                    {"2c", 310, {}, std::nullopt}}},
        TimingCase{"the last moment for a rest",
                   {{"\x1b[?62;", 0, {}, 25}, {"", 25, {}, {}}, {"22c", 1000, {}, {}}}},
        TimingCase{"later than that, the same bytes are typed",
                   {{"\x1b[?62;", 0, {}, 25},
                    {"", 25, {}, std::nullopt},
                    {"22c", 1001, characters("22c"), std::nullopt}}},
        TimingCase{"only the next bytes can be the rest",
                   {{"\x1b[?62;", 0, {}, 25},
                    {"", 25, {}, std::nullopt},
                    {"a", 100, {character('a')}, std::nullopt},
                    {"22c", 200, characters("22c"), std::nullopt}}},
        TimingCase{"bytes of another shape are typed",
                   {{"\x1b[?62;", 0, {}, 25},
                    {"", 25, {}, std::nullopt},
                    {"22t", 100, characters("22t"), std::nullopt}}},
        TimingCase{"digits that never end are typed once the delay has passed",
                   {{"\x1b[?62;", 0, {}, 25},
                    {"", 25, {}, std::nullopt},
                    {"22", 300, {}, 25},
                    {"", 325, characters("22"), std::nullopt}}},
        TimingCase{"a key cut short has no rest",
                   {{"\x1b[1;5", 0, {}, 25}, {"", 25, {}, {}}, {"A", 100, {character('A')}, {}}}},
        TimingCase{"a rest due from the start-up comes after the keys typed before it",
                   {{"c", 0, {character('c')}, std::nullopt, attributes_rest},
                    {"22cx", 300, {character('x')}, std::nullopt}}},
        TimingCase{"a rest due from the start-up, then a key",
                   {{"", 0, {}, std::nullopt, attributes_rest},
                    {"c", 40, {}, std::nullopt},
                    {"c", 50, {character('c')}, std::nullopt}}}));

}  // namespace
}  // namespace pc::terminal
