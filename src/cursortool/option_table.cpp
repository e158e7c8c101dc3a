#include "cursortool/option_table.h"

#include <cstdlib>

#include "cursortool/desktop_options.h"
#include "cursortool/option_values.h"

namespace cursortool {
namespace {

using cursor::Move;
using Kind = Step::Kind;

// A flag's setter; its value is always empty.
template <bool Options::*field>
std::string flag(Options& options, std::string_view /*name*/, const std::string& /*value*/) {
  options.*field = true;
  return {};
}

template <std::string Options::*field>
std::string text_field(Options& options, std::string_view /*name*/, const std::string& value) {
  options.*field = value;
  return {};
}

// A transform that takes no value.
template <Kind kind, Move move>
std::string move_step(Options& options, std::string_view name, const std::string& /*value*/) {
  return add_step(options, kind, {move}, std::string(name));
}

// A whole number from 1 to `highest` into `field`.
std::string set_counted(std::string_view name, const std::string& value, int highest,
                        std::optional<int>& field) {
  const text::Parsed<int> number = counted(name, value, highest);
  if (number.ok()) {
    field = number.value;
  }
  return number.error;
}

std::string shift(Options& options, std::string_view name, const std::string& value) {
  const text::Parsed<std::pair<int, int>> pair = number_pair(name, value);
  if (!pair.ok()) {
    return pair.error;
  }
  const auto [dx, dy] = pair.value;
  if (std::abs(dx) > 32767 || std::abs(dy) > 32767) {
    return "--shift " + value + " lies beyond what the record can hold";
  }
  return add_step(options, Kind::move, {Move::shift, dx, dy}, std::string(name) + " " + value);
}

std::string hot_spot(Options& options, std::string_view name, const std::string& value) {
  const text::Parsed<std::pair<int, int>> pair = number_pair(name, value);
  if (!pair.ok()) {
    return pair.error;
  }
  const auto [column, row] = pair.value;
  if (column < -32767 || column > 32768 || row < -32767 || row > 32768) {
    return "--hot " + value + " lies beyond what the record can hold";
  }
  Step step;
  step.kind = Kind::hot_spot;
  step.column = column;
  step.row = row;
  step.option = std::string(name) + " " + value;
  options.steps.push_back(step);
  return {};
}

std::string format_to(Options& options, std::string_view /*name*/, const std::string& value) {
  options.to = cursor::format_named(value);
  options.to_extension = value;
  if (!options.to) {
    return "--to takes " + cursor::format_names_text() + ", not '" + value + "'";
  }
  return {};
}

std::string layout(Options& options, std::string_view /*name*/, const std::string& value) {
  if (value != "record" && value != "driver") {
    return "--layout takes record or driver, not '" + value + "'";
  }
  options.layout = value == "driver" ? cursor::SourceLayout::driver : cursor::SourceLayout::record;
  return {};
}

std::string sizes(Options& options, std::string_view /*name*/, const std::string& value) {
  std::optional<std::vector<int>> list = image_sizes_of(value);
  if (!list) {
    return "--sizes takes sizes from 16 to 256 that are multiples of 8, as 16,24,32, not '" +
           value + "'";
  }
  options.sizes = *list;
  return {};
}

std::string inverted(Options& options, std::string_view /*name*/, const std::string& value) {
  const text::Parsed<cursor::InvertedAs> choice = inverted_as(value);
  if (choice.ok()) {
    options.inverted = choice.value;
    options.inverted_given = true;
  }
  return choice.error;
}

std::string inherits(Options& options, std::string_view /*name*/, const std::string& value) {
  if (!is_theme_list(value)) {
    return "--inherits takes a theme's name (letters, digits and _-.+), not '" + value + "'";
  }
  options.inherits = value;
  return {};
}

using Group = OptionGroup;

// In the order --help and the manual page list them.
constexpr std::array<OptionRow, 24> rows{{
    {{"--flip-h"},
     "",
     with_convert,
     Group::transform,
     move_step<Kind::move, Move::flip_left_right>,
     "mirror left to right",
     "Mirror left to right."},
    {{"--flip-v"},
     "",
     with_convert,
     Group::transform,
     move_step<Kind::move, Move::flip_top_bottom>,
     "mirror top to bottom",
     "Mirror top to bottom."},
    {{"--rotate"},
     "90|180|270",
     with_convert,
     Group::transform,
     [](Options& options, std::string_view name, const std::string& value) -> std::string {
       const text::Parsed<Move> move = turn(value);
       return move.ok()
                  ? add_step(options, Kind::move, {move.value}, std::string(name) + " " + value)
                  : move.error;
     },
     "turn clockwise",
     "Turn clockwise."},
    {{"--invert"},
     "",
     with_convert,
     Group::transform,
     move_step<Kind::invert, Move::flip_left_right>,
     "white pixels black and black pixels white",
     "White pixels black and black ones white; the screen and inverted pixels stay."},
    {{"--shift"},
     "DX,DY",
     with_convert,
     Group::transform,
     shift,
     "move the pixels right and down (those pushed out are lost)",
     "Move the pixels right and down (left and up when negative); pixels pushed out are lost, "
     "with a warning."},
    {{"--hot"},
     "COL,ROW",
     with_convert,
     Group::transform,
     hot_spot,
     "put the hot spot at column COL, row ROW (from 1)",
     "Put the hot spot at column COL, row ROW, counted from 1."},

    {{"--mask"},
     "MASK",
     with_show | with_convert,
     Group::reading,
     text_field<&Options::mask>,
     "an X cursor pair: INPUT the source bitmap, MASK its mask (NAME_mask.xbm beside NAME.xbm "
     "is taken without asking)",
     "The input is an X cursor pair; MASK is its mask bitmap."},
    {{"--no-mask"},
     "",
     with_reading,
     Group::reading,
     flag<&Options::no_mask>,
     "NAME.xbm alone, whatever stands beside it",
     R"(Read \fINAME\fB.xbm\fR alone, even with \fINAME\fB_mask.xbm\fR beside it.)"},
    {{"--fit"},
     "",
     with_reading,
     Group::reading,
     [](Options& options, std::string_view /*name*/, const std::string& /*value*/) -> std::string {
       options.read.fit = true;
       return {};
     },
     "reduce a picture of 17 to 256 pixels a side to 16 x 16",
     R"(Reduce a larger picture to 16 \(mu 16 (see LARGER PICTURES).)"},
    {{"--index"},
     "N",
     with_reading,
     Group::reading,
     [](Options& options, std::string_view name, const std::string& value) {
       return set_counted(name, value, 65535, options.read.index);
     },
     "cur, ico: the Nth image, not the one closest to 16 x 16; DOS source: the Nth of several "
     "cursors",
     R"(Of a Windows cursor or icon with several images, the Nth (from 1), not the one closest to )"
     R"(16 \(mu 16. Of DOS source with several cursors, the Nth.)"},
    {{"--size"},
     "N",
     with_reading,
     Group::reading,
     [](Options& options, std::string_view name, const std::string& value) {
       std::string error = set_counted(name, value, 256, options.size);
       options.read.size = options.size;
       return error;
     },
     "xcursor: the image of nominal size N, not the nearest 16; cur, ico out: that one image "
     "alone, N 16 or 32",
     R"(Of an Xcursor file, the image of nominal size N (or the nearest), not the one nearest 16. )"
     R"(A Windows cursor or icon out: that one image alone, N 16 (16 \(mu 16) or 32 (32 \(mu 32 )"
     R"(with each pixel doubled).)"},

    {{"--to"},
     "FORMAT",
     with_convert,
     Group::writing,
     format_to,
     "the output's format",
     "One of the formats above, by its name or one of its extensions."},
    {{"--layout"},
     "record|driver",
     with_convert,
     Group::writing,
     layout,
     "c, asm, pascal, basic out: the 34 words of the record (the default), or the 32 mask words "
     "alone, the hot spot as two named values",
     "C, assembler, Pascal or BASIC out: the 34 words of the record, hot spot first (the "
     "default), or the 32 mask words alone as ES:DX points at them, with the hot spot as two "
     "named values."},
    {{"--scale"},
     "N",
     with_convert,
     Group::writing,
     [](Options& options, std::string_view name, const std::string& value) {
       const text::Parsed<int> number = counted(name, value, 64);
       options.scale = number.ok() ? number.value : options.scale;
       return number.error;
     },
     "PNG out: each pixel as N x N (1 to 64)",
     R"(PNG out: each pixel as N \(mu N, N from 1 to 64.)"},
    {{"--sizes"},
     "LIST",
     with_convert | with_theme,
     Group::writing,
     sizes,
     "xcursor, cur, ico out: the image sizes, as 16,24,32 (16 to 256, multiples of 8; xcursor "
     "16,24,32,48,64, cur 16,32,48)",
     R"(Xcursor, Windows cursor or icon out (and \fBtheme\fR): the sizes of the images written, )"
     R"(as \fB16,24,32\fR, each a multiple of 8 from 16 to 256 (see IMAGE SIZES). Without it an )"
     R"(Xcursor file holds 16, 24, 32, 48 and 64, a Windows cursor or icon 16, 32 and 48.)"},
    {{"--inverted"},
     "black|white|outline",
     with_convert | with_theme,
     Group::writing,
     inverted,
     "xcursor out: how an inverted pixel is drawn (outline: black with a white rim, seen on "
     "dark and light alike)",
     R"(Xcursor out (and \fBtheme\fR): how an inverted pixel, which X cannot draw, is drawn: )"
     R"(\fBblack\fR, \fBwhite\fR, or \fBoutline\fR (the default), black with a white rim on each )"
     R"(see-through pixel next to it (across or corner to corner), one pixel of the cursor wide )"
     R"(at every size, so that it shows on dark and light screens alike. A warning counts them.)"},
    {{"--delay"},
     "MS",
     with_convert | with_theme,
     Group::writing,
     [](Options& options, std::string_view name, const std::string& value) {
       const text::Parsed<int> number = counted(name, value, 60000);
       options.delay_ms = number.ok() ? number.value : options.delay_ms;
       return number.error;
     },
     "an animation out: each frame's time (100)",
     R"(An animated cursor out (\fBtheme\fR, \fBani\fR): each frame shown for MS milliseconds, 1 )"
     R"(to 60000 (100 unless given).)"},
    {{"-o", "--output-dir"},
     "DIR",
     with_convert,
     Group::writing,
     text_field<&Options::output_folder>,
     "several inputs into the folder DIR (*.M names made 8.3)",
     R"(Convert every FILE into the folder DIR (as cursor files unless \fB\-\-to\fR says )"
     R"(otherwise). Cursor files get valid DOS 8.3 names in upper case, with a warning when )"
     R"(characters had to be replaced or cut ("arrow pointer.png" becomes ARROW_PO.M), never a )"
     R"(DOS device's name (CON, AUX, CLOCK$, ...); Xcursor files get no extension. Two inputs )"
     R"(that would write one name refuse the whole call (each such pair told, in the order of )"
     R"(the inputs), and so do a file in the way (without \fB\-\-force\fR), a bad input and a )"
     R"(file that cannot be written: the folder is left as it was. A \fINAME\fB_mask.xbm\fR )"
     R"(whose \fINAME\fB.xbm\fR is also an input is read with it, not as a cursor of its own.)"},
    {{"--force"},
     "",
     with_convert | with_theme,
     Group::writing,
     flag<&Options::force>,
     "overwrite existing files (regular files and links only)",
     R"(Overwrite existing files; without it no file is replaced. Only a regular file, or a link )"
     R"(itself to a regular file or to nothing (never what it points at), is replaced: a folder, )"
     R"(FIFO, socket or device never, nor a link to one, nor anything in \fB/dev\fR, \fB/proc\fR )"
     R"(or \fB/sys\fR (\fB-\fR writes to standard output).)"},

    {{"--aliases"},
     "",
     with_theme,
     Group::theme,
     flag<&Options::aliases>,
     "link the other names (left_ptr: default, arrow, ...)",
     "The other names of each cursor (see CURSOR NAMES) as links to it."},
    {{"--inherits"},
     "NAME",
     with_theme,
     Group::theme,
     inherits,
     "the theme that gives what this one lacks (Adwaita)",
     R"(The theme that gives the cursors this one has not, \fBAdwaita\fR by default (letters, )"
     R"(digits and "_-.+"; several separated by commas).)"},
    {{"--left-handed"},
     "",
     with_theme,
     Group::theme,
     flag<&Options::left_handed>,
     "mirror the shapes, but text, resizes, cross hairs, ...",
     "Every shape mirrored with its hot spot, but those CURSOR NAMES marks as not mirrored."},
    {{"--preview"},
     "FILE.png",
     with_theme,
     Group::theme,
     text_field<&Options::preview>,
     "every cursor at 24 and 48 over white, black and grey",
     R"(A sheet of every cursor given, a row each: its name, then the cursor as X draws the )"
     R"(theme's file at 24 and at 48 pixels over white, black and mid-grey (128, 128, 128). )"
     R"(Written with the theme's files, all or none.)"},
    {{"--windows"},
     "",
     with_theme,
     Group::theme,
     flag<&Options::windows>,
     "a Windows scheme instead: ROLE.cur (.ani), install.inf (NAME: Arrow, Help, Wait, IBeam, "
     "..., or left_ptr, ...)",
     R"(A Windows cursor scheme in \fIDIR\fR instead: a \fBcur\fR (an \fBani\fR for a list of )"
     R"(frames) for each cursor under its role's name, and \fBinstall.inf\fR, which copies them )"
     R"(to \fB%WINDIR%\\Cursors\\\fIDIR\fR and registers the scheme under the folder's name )"
     R"((right-click, Install; then choose it in the mouse settings). \fINAME\fR is a role )"
     R"((\fBArrow\fR, \fBHelp\fR, \fBAppStarting\fR, \fBWait\fR, \fBCrosshair\fR, \fBIBeam\fR, )"
     R"(\fBNWPen\fR, \fBNo\fR, \fBSizeNS\fR, \fBSizeWE\fR, \fBSizeNWSE\fR, \fBSizeNESW\fR, )"
     R"(\fBSizeAll\fR, \fBUpArrow\fR, \fBHand\fR) or a name of CURSOR NAMES that stands for one )"
     R"((\fBleft_ptr\fR, \fBtext\fR, \fBwait\fR, ...).)"},
}};

}  // namespace

std::span<const OptionRow> option_table() {
  return rows;
}

const OptionRow* option_row(std::string_view spelling) {
  for (const OptionRow& row : rows) {
    if (!spelling.empty() && (row.spellings[0] == spelling || row.spellings[1] == spelling)) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace cursortool
