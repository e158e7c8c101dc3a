#include "cursortool/usage.h"

#include <algorithm>
#include <cctype>

#include "cursor/formats.h"

namespace cursortool {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// "c or h", "asm or inc": a format's name and its other extensions.
std::string names_of(const cursor::FormatInfo& info, const std::string& separator) {
  std::string names(info.name);
  for (std::string_view extension : info.extensions) {
    if (!same_ignoring_case(extension, info.name)) {
      names += separator;
      names += extension;
    }
  }
  return names;
}

// The formats as lines of the usage text, each no longer than a terminal's 80 columns.
std::string formats_paragraph() {
  std::string text;
  std::string line = "Formats:";
  for (const cursor::FormatInfo& info : cursor::formats()) {
    bool last = &info == &cursor::formats().back();
    std::string item =
        " " + names_of(info, " or ") + " (" + std::string(info.usage) + ")" + (last ? "." : ",");
    if (line.size() + item.size() > 79) {
      text += line + "\n";
      line = " " + item;
    } else {
      line += item;
    }
  }
  return text + line + "\n";
}

}  // namespace

std::string usage_text() {
  return R"(Usage: qvcursor show [options] FILE...
       qvcursor check [options] FILE...
       qvcursor convert INPUT OUTPUT [options]
       qvcursor convert --to FORMAT -o DIR [options] FILE...
       qvcursor theme DIR NAME=FILE... [--aliases] [--inherits NAME]
                      [--left-handed] [--preview FILE.png] [--sizes LIST]
                      [--force]
Shows and converts mouse cursor files (*.M, 68 bytes: the hot spot and two
16 x 16 masks). The input's format is found from its content, the output's from
its extension or --to. "-" is standard input or output.

)" + formats_paragraph() +
         R"(
Transforms, applied in the order given:
  --flip-h            mirror left to right
  --flip-v            mirror top to bottom
  --rotate 90|180|270 turn clockwise
  --invert            white pixels black and black pixels white
  --shift DX,DY       move the pixels right and down (those pushed out are lost)
  --hot COL,ROW       put the hot spot at column COL, row ROW (from 1)
Reading:
  --mask MASK         an X cursor pair: INPUT the source bitmap, MASK its mask
                      (NAME_mask.xbm beside NAME.xbm is taken without asking)
  --no-mask           NAME.xbm alone, whatever stands beside it
  --fit               reduce a picture of 17 to 256 pixels a side to 16 x 16
  --index N           cur, ico: the Nth image, not the one closest to 16 x 16;
                      DOS source: the Nth of several cursors
  --size N            xcursor: the image of nominal size N, not the nearest 16
Writing:
  --to FORMAT         the output's format
  --layout driver     c, asm, pascal, basic out: the 32 mask words alone, the
                      hot spot as two named values (record, the default: 34)
  --scale N           PNG out: each pixel as N x N (1 to 64)
  --sizes LIST        xcursor, cur, ico out: the image sizes, as 16,24,32 (16 to
                      256, multiples of 8; xcursor 16,24,32,48,64, cur 16,32,48)
  --size 16|32        cur, ico out: that one image alone
  --inverted black|white|outline
                      xcursor out: how an inverted pixel is drawn (outline:
                      black with a white rim, seen on dark and light alike)
  -o DIR              several inputs into the folder DIR (*.M names made 8.3)
  --force             overwrite existing files (regular files and links only)
  --delay MS          an animation out: each frame's time (100)
check: how many pixels of each cursor stay visible over white, black and grey.
theme: DIR/index.theme and an X cursor DIR/cursors/NAME for each NAME=FILE
  (NAME=F1,F2,...: an animation);
  --aliases           link the other names (left_ptr: default, arrow, ...)
  --inherits NAME     the theme that gives what this one lacks (Adwaita)
  --left-handed       mirror the shapes, but text, resizes, cross hairs, ...
  --preview FILE.png  every cursor at 24 and 48 over white, black and grey
  --windows           a Windows scheme instead: ROLE.cur (.ani), install.inf
                      (NAME: Arrow, Help, Wait, IBeam, ..., or left_ptr, ...)
  --help, --version
Exit status: 0 done, 1 a bad input or a file that could not be written,
2 bad usage.
)";
}

std::string manual_formats() {
  std::string text;
  for (const cursor::FormatInfo& info : cursor::formats()) {
    std::string names = names_of(info, " \", \" ");
    text += ".TP\n";
    text += names == info.name ? ".B " + names + "\n" : ".BR " + names + "\n";
    text += std::string(info.manual) + "\n";
  }
  return text;
}

}  // namespace cursortool
