// The format table: every file format of a cursor, its names, how it is recognised, its reader
// and writer. Detection, --to, the usage text, the manual page and the fuzz target all read it.
#include <array>

#include "cursor/dos_program.h"
#include "cursor/formats.h"

namespace cursor {
namespace {

Writing text_writing(const std::string& text) {
  Writing writing;
  writing.bytes.assign(text.begin(), text.end());
  return writing;
}

Writing write_record(const Shape& shape, const WriteOptions& /*options*/) {
  Writing writing;
  writing.bytes = write_record_file(shape);
  return writing;
}
Writing write_xbm(const Shape& shape, const WriteOptions& options) {
  return write_xbm_pair(shape, options.name);
}
Writing write_png_file(const Shape& shape, const WriteOptions& options) {
  return write_png(shape, options.scale);
}
Writing write_text_file(const Shape& shape, const WriteOptions& /*options*/) {
  return text_writing(write_text(shape));
}
Writing write_c_file(const Shape& shape, const WriteOptions& options) {
  return text_writing(write_c_source(shape, options.name, options.layout));
}
Writing write_ani_file(const Shape& shape, const WriteOptions& options) {
  return write_ani(std::span(&shape, 1), 100, options);
}
Writing write_assembler_file(const Shape& shape, const WriteOptions& options) {
  return text_writing(write_assembler(shape, options.name, options.layout));
}
Writing write_pascal_file(const Shape& shape, const WriteOptions& options) {
  return text_writing(write_pascal(shape, options.name, options.layout));
}
Writing write_basic_file(const Shape& shape, const WriteOptions& options) {
  return text_writing(write_basic(shape, options.name, options.layout));
}

constexpr std::array<std::string_view, 1> record_extensions{"m"};
constexpr std::array<std::string_view, 1> xbm_extensions{"xbm"};
constexpr std::array<std::string_view, 1> png_extensions{"png"};
constexpr std::array<std::string_view, 1> text_extensions{"txt"};
constexpr std::array<std::string_view, 2> c_extensions{"c", "h"};
constexpr std::array<std::string_view, 2> assembler_extensions{"asm", "inc"};
constexpr std::array<std::string_view, 2> pascal_extensions{"pas", "pp"};
constexpr std::array<std::string_view, 1> basic_extensions{"bas"};

constexpr std::array<std::string_view, 1> cur_extensions{"cur"};
constexpr std::array<std::string_view, 1> ico_extensions{"ico"};

constexpr std::string_view png_signature{"\x89PNG\r\n\x1A\n", 8};
constexpr std::string_view cursor_magic{"\0\0\2\0", 4};
constexpr std::string_view icon_magic{"\0\0\1\0", 4};
constexpr std::string_view xcursor_magic{"Xcur"};
constexpr std::array<std::string_view, 1> dos_program_extensions{"com"};
constexpr std::string_view ani_magic{"RIFF"};
constexpr std::array<std::string_view, 1> ani_extensions{"ani"};

const std::array<FormatInfo, 13> table{{
    {.format = Format::record,
     .name = "M",
     .extensions = record_extensions,
     .title = "cursor file (.M)",
     .detection = Detection::by_size,
     .claims = has_record_size,
     .read = read_record_file,
     .write = write_record,
     .usage = "the cursor record",
     .manual = "The 68-byte record."},
    {.format = Format::xbm,
     .name = "xbm",
     .extensions = xbm_extensions,
     .title = "X bitmap",
     .claims = looks_like_xbm,
     .read = read_xbm_cursor,
     .write = write_xbm,
     .keeps_inverted = false,
     .usage = "X bitmap; out: NAME.xbm and NAME_mask.xbm",
     .manual =
         "X bitmaps as X programs write them (\\fINAME\\fB_width\\fR, \\fB_height\\fR, "
         "\\fB_x_hot\\fR,\n\\fB_y_hot\\fR, \\fINAME\\fB_bits[]\\fR of bytes). A single bitmap in "
         "is the editor's grid: its set\nbits are the pointer, drawn white, outlined in black by "
         "the editor's rule, so the record is what\nqvmouse saves for that grid; the hot spot is "
         "the file's (column 1, row 1 when it has none). With\n\\fB\\-\\-mask\\fR \\fIMASK\\fR "
         "the input is an X cursor pair: shown where the mask is set, black\nwhere the source is "
         "set and white elsewhere; \\fINAME\\fB.xbm\\fR with \\fINAME\\fB_mask.xbm\\fR beside it "
         "is "
         "read\nas that pair without asking (said in a note; \\fB\\-\\-no\\-mask\\fR reads it "
         "alone). Out, the pair\n\\fINAME\\fB.xbm\\fR and \\fINAME\\fB_mask.xbm\\fR, both or "
         "neither; inverted pixels cannot be drawn by an X\ncursor and are written as black, with "
         "a warning."},
    {.format = Format::png,
     .name = "png",
     .extensions = png_extensions,
     .title = "PNG",
     .detection = Detection::by_magic,
     .magic = png_signature,
     .read = read_png,
     .write = write_png_file,
     .usage = "PNG, magenta for inverted pixels",
     .manual =
         "16 \\(mu 16 pixels: transparent, black, white, and magenta (#FF00FF) for inverted "
         "pixels; other\ncolours are taken as the nearest with a warning. The hot spot is kept "
         "in a text chunk\n\"Hot spot\" as \"X,Y\" (in the cursor's pixels; a chunk with a wrong "
         "check sum or after the end is\nignored, with a warning). \\fB\\-\\-scale\\fR \\fIN\\fR "
         "writes each pixel as N \\(mu N, which \\fB\\-\\-fit\\fR reads\nback."},
    {.format = Format::text,
     .name = "txt",
     .extensions = text_extensions,
     .title = "cursor text",
     .claims = looks_like_cursor_text,
     .read = read_text,
     .write = write_text_file,
     .usage = "the picture of show",
     .manual = "The picture of \\fBshow\\fR with its hot spot line; lines above \"hot spot:\" "
               "are ignored, the row\nnumbers and the column ruler are optional. Edit it by "
               "hand and convert it back."},
    {.format = Format::c_source,
     .name = "c",
     .extensions = c_extensions,
     .title = "C source",
     .claims = looks_like_c_source,
     .read = read_c_source,
     .write = write_c_file,
     .usage = "C array",
     .manual =
         "A C array of the 34 words in the order the mouse driver takes them (hot spot x and y, "
         "screen\n"
         "mask, cursor mask) and \\fINAME\\fB_HOT_X\\fR, \\fINAME\\fB_HOT_Y\\fR; with "
         "\\fB\\-\\-layout driver\\fR\n"
         "the 32 mask words alone, as ES:DX points at them, and the hot spot in the two named "
         "values\n"
         "that go to BX and CX. A comment shows the picture. In, any array initialiser: 32 words\n"
         "(\\fBunsigned short\\fR, \\fBunsigned int\\fR, \\fBuint16_t\\fR, \\fBWORD\\fR, ...), 34 "
         "with the hot\n"
         "spot first, two arrays of 16 words (screen mask, then cursor mask), or 64 bytes\n"
         "(\\fBunsigned char\\fR, \\fBuint8_t\\fR, ..., two bytes little-endian a word). Without "
         "the hot\n"
         "spot in the table, the one the file names (values whose names end in HOT_X and HOT_Y), "
         "else\n"
         "column 1, row 1 with a note; \\fB\\-\\-hot\\fR sets it. A file with several cursors "
         "names them,\n"
         "and \\fB\\-\\-index\\fR \\fIN\\fR picks one."},
    {.format = Format::assembler,
     .name = "asm",
     .extensions = assembler_extensions,
     .title = "assembler source",
     .claims = looks_like_assembler,
     .read = read_assembler,
     .write = write_assembler_file,
     .usage = "assembler dw lines",
     .manual = "The same words as MASM, TASM or NASM \\fBdw\\fR lines, with \\fBequ\\fR values for "
               "the hot\n"
               "spot. In, each label's \\fBdw\\fR (or \\fBdb\\fR) lines, with \\fIN\\fB dup "
               "(\\fIV\\fB)\\fR and\n"
               "\\fBtimes\\fR \\fIN\\fR; numbers as \\fB0x3FFF\\fR, \\fB3FFFh\\fR, \\fB$3FFF\\fR, "
               "decimal or binary\n"
               "(\\fB0011111111111111b\\fR)."},
    {.format = Format::cur,
     .name = "cur",
     .extensions = cur_extensions,
     .title = "Windows cursor",
     .detection = Detection::by_magic,
     .magic = cursor_magic,
     .claims = looks_like_windows_cursor,
     .read = read_windows_cursor,
     .write = write_windows_cursor,
     .keeps_hot_spot = HotSpotKept::inside,
     .usage = "Windows cursor, 16, 32 and 48 a side",
     .manual =
         "A Windows cursor. Out, a 1-bit image for each size, 16, 32 and 48 pixels a side (or "
         "those\n\\fB\\-\\-sizes\\fR names; \\fB\\-\\-size 16\\fR or \\fB32\\fR: that "
         "one alone), drawn by whole pixels (see IMAGE SIZES),\nwhose AND mask and colour "
         "bitmap keep every pixel, inverted ones too; each image's hot spot in\nits directory "
         "entry, scaled with it (a hot spot outside the picture is put on its nearest pixel,\n"
         "with a warning). In, images of 1, 4, 8, 24 or 32 bits a pixel (alpha), stored as "
         "bitmaps or PNG;\nof several, the one closest to 16 \\(mu 16, or the one "
         "\\fB\\-\\-index\\fR \\fIN\\fR names. A 32 \\(mu 32 image is\nreduced by the "
         "rule of \\fB\\-\\-fit\\fR without asking; other sizes need \\fB\\-\\-fit\\fR. The "
         "hot spot is\nscaled with the picture."},
    {.format = Format::ico,
     .name = "ico",
     .extensions = ico_extensions,
     .title = "Windows icon",
     .detection = Detection::by_magic,
     .magic = icon_magic,
     .claims = looks_like_windows_icon,
     .read = read_windows_icon,
     .write = write_windows_icon,
     .keeps_hot_spot = HotSpotKept::none,
     .usage = "Windows icon, as cur but with no hot spot",
     .manual = "A Windows icon: as \\fBcur\\fR, but an icon has no hot spot (read as column 1, "
               "row 1; one\nwritten is lost, with a warning)."},
    {.format = Format::xcursor,
     .name = "xcursor",
     .title = "Xcursor",
     .detection = Detection::by_magic,
     .magic = xcursor_magic,
     .read = read_xcursor,
     .write = write_xcursor,
     .keeps_inverted = false,
     .outlines_inverted = true,
     .keeps_hot_spot = HotSpotKept::inside,
     .usage = "X cursor theme file; no extension",
     .manual = "The file of a pointer in an X cursor theme (see \\fBtheme\\fR), told by its first "
               "bytes \"Xcur\"; its name\nhas no extension, so \\fB\\-\\-to xcursor\\fR names the "
               "format. Out, images of nominal sizes 16, 24, 32, 48\nand 64 (or those "
               "\\fB\\-\\-sizes\\fR names), drawn by whole pixels (see IMAGE SIZES), black, white "
               "and\ntransparent: an inverted pixel has no colour in an X cursor and is drawn as "
               "\\fB\\-\\-inverted\\fR says,\nblack with a white rim by default, with a warning "
               "that counts them; each image's hot spot scaled\nwith it, one outside the picture "
               "put on its nearest pixel. In, the first image of the nominal "
               "size closest to 16, or to \\fB\\-\\-size\\fR \\fIN\\fR;\n32 \\(mu 32 is "
               "reduced without asking, other sizes need \\fB\\-\\-fit\\fR; the hot spot is "
               "scaled\nwith the picture."},
    {.format = Format::pascal,
     .name = "pascal",
     .extensions = pascal_extensions,
     .title = "Pascal source",
     .claims = looks_like_pascal,
     .read = read_pascal,
     .write = write_pascal_file,
     .usage = "Pascal typed constant",
     .manual = "The same words as a Pascal typed constant (\\fBarray[0..33] of word = ($0000, "
               "...)\\fR),\n"
               "with constants for the hot spot. In, any typed constant of 32 or 34 words, 64 "
               "bytes, or two\n"
               "of 16 words."},
    {.format = Format::basic,
     .name = "basic",
     .extensions = basic_extensions,
     .title = "BASIC source",
     .claims = looks_like_basic,
     .read = read_basic,
     .write = write_basic_file,
     .usage = "BASIC DATA lines",
     .manual =
         "The same words as numbered \\fBDATA &H3FFF, ...\\fR lines that GW-BASIC and QuickBASIC\n"
         "both take, with the hot spot as two variables. In, each run of \\fBDATA\\fR lines, with "
         "or\n"
         "without line numbers; \\fB&H\\fR, \\fB&O\\fR, \\fB&B\\fR and decimal numbers."},
    {.format = Format::dos_program,
     .name = "com",
     .extensions = dos_program_extensions,
     .title = "DOS test program",
     .detection = Detection::by_magic,
     .magic = dos_program_magic,
     .claims = looks_like_dos_program,
     .read = read_dos_program,
     .write = write_dos_program,
     .usage = "a DOS program that shows the cursor",
     .manual =
         "A small DOS program (a .COM file) that shows the cursor on the PC's own mouse driver: "
         "it checks\nthat a driver is loaded (\"no mouse driver\" otherwise), then shows each "
         "screen mode in turn, text\nmode 03h with the driver's text pointer, then 04h, 06h, "
         "0Dh, 0Eh, 10h, 12h and 13h, each with\ncolour bars and a status line of the mode, the "
         "pointer's position and the hot spot. Space or\nEnter goes on to the next mode, Esc "
         "leaves and puts the text mode back. \\fIPROGRAM MODE\\fR [\\fIX Y\\fR]\nshows "
         "one mode (in hexadecimal), the pointer placed at X, Y first. Read back, the cursor it "
         "holds."},
    {.format = Format::ani,
     .name = "ani",
     .extensions = ani_extensions,
     .title = "Windows animated cursor",
     .detection = Detection::by_magic,
     .magic = ani_magic,
     .claims = looks_like_ani,
     .read = read_ani,
     .write = write_ani_file,
     .keeps_hot_spot = HotSpotKept::inside,
     .usage = "Windows animated cursor",
     .manual = "A Windows animated cursor: RIFF \"ACON\" with an \\fBanih\\fR header, "
               "\\fBrate\\fR (each step's time in\n1/60 s), \\fBseq \\fR (each step's frame) "
               "and the frames, each a whole \\fBcur\\fR. Out, one frame (or\n\\fIF1\\fB,"
               "\\fIF2\\fB,\\fR... as INPUT: one a file, shown for \\fB\\-\\-delay\\fR), each a "
               "cursor of the sizes of \\fBcur\\fR.\nIn, the first step's frame; with "
               "\\fB\\-o\\fR \\fIDIR\\fR every step's frame, \\fINAME\\fB-1\\fR, "
               "\\fINAME\\fB-2\\fR, ...\nin the format of \\fB\\-\\-to\\fR."},
}};

}  // namespace

std::span<const FormatInfo> formats() {
  return table;
}

}  // namespace cursor
