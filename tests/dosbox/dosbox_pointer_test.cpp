// The DOS test program that qvcursor writes, run on a real mouse driver: DOSBox's own INT 33h.
// The program places the pointer, reads the screen around it with the pointer shown and again
// hidden, and writes both to QVDUMP.BIN; the pointer's pixels must be those this project
// composes for the same mode, masks and position (pc::with_pointer), hot spot and clipping
// included.
//
// One difference is stated, not hidden: in the 4-colour modes 04h and 05h DOSBox applies one
// mask bit to each pixel, 16 pixels a row, with the hot spot in pixels, where this project
// pairs the bits into 2-bit pixels (8 a row, the hot spot in mask bits) as the driver
// documentation describes and the editor's preview shows. There the test checks DOSBox
// against that one-bit rule, and that the two pictures differ.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "pc/mouse.h"
#include "pc/pointer_overlay.h"
#include "pc/video.h"
#include "support/cursor_pictures.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

namespace {

constexpr int window = 64;        // the program's window, pixels a side
constexpr int text_cells = 2000;  // 80 x 25
constexpr std::size_t header_size = 16;
constexpr std::size_t part_size = 4096;

struct PointerCase {
  std::string name;
  int bios_mode = 0;
  int screen_mode = 0;  // this project's number of the mode
  int x = 0;            // the driver's coordinates
  int y = 0;
  cursor::HotSpot hot_spot;
};

void PrintTo(const PointerCase& c, std::ostream* out) {
  *out << c.name;
}

// An arrow with white, black and inverted pixels, and a block of each at its foot.
cursor::Shape test_shape(cursor::HotSpot hot_spot) {
  return testing_support::shape_of(
      {"#", "##", "#*#", "#**#", "#***#", "#****#", "#*****#", "#******#", "#*******#", "#*****###",
       "#**#**#", "#*#.#**#", "##..#**#", "~~~~~~~~", "~*~#~*~#~*~#", "**##~~..**##~~.."},
      hot_spot);
}

struct Dump {
  int bios_mode = 0;
  int x = 0;  // as the driver reports it
  int y = 0;
  int left_px = 0;  // the window's top-left pixel
  int top_px = 0;
  std::vector<std::uint8_t> with_pointer;
  std::vector<std::uint8_t> without_pointer;
};

std::size_t index_of(int row, int column) {
  return static_cast<std::size_t>(row) * window + static_cast<std::size_t>(column);
}

int word_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::int16_t>(bytes[at] | (bytes[at + 1] << 8U));
}

// Runs DOSBox on `folder`/drive as C:, the autoexec's lines then exit; what it printed.
testing_support::ToolRun run_dosbox(testing_support::TempFolder& folder,
                                    const std::string& autoexec) {
  folder.write_text("dosbox.conf",
                    "[sdl]\nfullscreen=false\noutput=surface\n[dosbox]\nmachine=svga_s3\n"
                    "memsize=4\n[cpu]\ncycles=max\n[mixer]\nnosound=true\n[speaker]\n"
                    "pcspeaker=false\n[autoexec]\nmount c " +
                        (folder.path() / "drive").string() + "\nc:\n" + autoexec + "exit\n");
  // DOSBox ends by itself after the autoexec's exit; the bound only stops a hung emulator. Its
  // own configuration file goes to the test's folder, never the user's home.
  const std::string home = testing_support::shell_quoted(folder.path().string());
  return testing_support::run_tool("cd " + home + " && HOME=" + home +
                                   " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                                   "timeout 120 dosbox -conf dosbox.conf -noconsole 2>&1");
}

std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the program on a folder of its own; the dump, or nothing with the reason. In the
// 320-pixel modes the driver's x moves in steps of 2, so the cases place it on even x.
std::optional<Dump> run_in_dosbox(const PointerCase& c, std::string& why) {
  testing_support::TempFolder folder;
  cursor::Writing program =
      cursor::write_cursor(cursor::Format::dos_program, test_shape(c.hot_spot), {});
  folder.write("drive/CURTEST.COM", program.bytes);
  std::array<char, 8> mode{};
  std::snprintf(mode.data(), mode.size(), "%X", c.bios_mode);  // NOLINT: the program's argument
  testing_support::ToolRun run =
      run_dosbox(folder, "CURTEST.COM /D " + std::string(mode.data()) + " " + std::to_string(c.x) +
                             " " + std::to_string(c.y) + "\n");
  std::vector<std::uint8_t> bytes = file_bytes(folder.path() / "drive" / "QVDUMP.BIN");
  if (bytes.size() != header_size + 2 * part_size) {
    why = "no dump (" + std::to_string(bytes.size()) + " bytes); DOSBox ended with " +
          std::to_string(run.status) + ":\n" + run.output;
    return std::nullopt;
  }
  Dump dump{bytes[0],
            word_at(bytes, 2) & 0xFFFF,
            word_at(bytes, 4) & 0xFFFF,
            word_at(bytes, 6),
            word_at(bytes, 8),
            {bytes.begin() + header_size, bytes.begin() + header_size + part_size},
            {bytes.begin() + header_size + part_size, bytes.end()}};
  return dump;
}

pc::Mouse mouse_at(const PointerCase& c) {
  pc::Mouse mouse;
  auto words = cursor::record_words_of(test_shape(c.hot_spot));
  pc::PointerShape shape;
  shape.hot_spot_x = c.hot_spot.x;
  shape.hot_spot_y = c.hot_spot.y;
  for (std::size_t row = 0; row < 16; ++row) {
    shape.screen_mask.at(row) = words.at(2 + row);
    shape.cursor_mask.at(row) = words.at(18 + row);
  }
  mouse.set_shape(shape);
  mouse.move_to(c.x, c.y);
  mouse.show(true);
  return mouse;
}

// The window as rows of hex digits (". " off the screen), for failures that show the pointer.
using Window = std::vector<std::string>;

std::string window_text(const Window& rows) {
  std::string text;
  for (const std::string& row : rows) {
    text += row + "\n";
  }
  return text;
}

char digit(int colour) {
  return "0123456789ABCDEF"[colour & 0xF];
}

// The window of the screen this project composes over the screen DOSBox showed without the
// pointer: only the pixels of the window are known, so only they are compared.
Window composed_window(const PointerCase& c, const Dump& dump) {
  pc::Video video;
  EXPECT_EQ(video.set_mode(c.screen_mode), 0);
  for (int row = 0; row < window; ++row) {
    for (int column = 0; column < window; ++column) {
      std::uint8_t pixel = dump.without_pointer[index_of(row, column)];
      if (pixel != 0xFF) {
        video.set_pixel(dump.left_px + column, dump.top_px + row, pixel);
      }
    }
  }
  pc::Video composed = pc::with_pointer(video, mouse_at(c));
  Window rows;
  for (int row = 0; row < window; ++row) {
    std::string text;
    for (int column = 0; column < window; ++column) {
      bool off = dump.without_pointer[index_of(row, column)] == 0xFF;
      int pixel = composed.pixel(dump.left_px + column, dump.top_px + row);
      text += off ? '.' : digit(pixel);
    }
    rows.push_back(text);
  }
  return rows;
}

Window dumped_window(const std::vector<std::uint8_t>& pixels) {
  Window rows;
  for (int row = 0; row < window; ++row) {
    std::string text;
    for (int column = 0; column < window; ++column) {
      std::uint8_t pixel = pixels[index_of(row, column)];
      text += pixel == 0xFF ? '.' : digit(pixel);
    }
    rows.push_back(text);
  }
  return rows;
}

// DOSBox's rule in the 4-colour modes: each of the 16 mask bits of a row is one pixel, the hot
// spot in pixels, a cursor bit flipping both colour bits.
Window one_bit_window(const PointerCase& c, const Dump& dump) {
  Window rows = dumped_window(dump.without_pointer);
  cursor::Shape shape = test_shape(c.hot_spot);
  int left = dump.x / 2 - c.hot_spot.x - dump.left_px;
  int top = dump.y - c.hot_spot.y - dump.top_px;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int column = left + x;
      int row = top + y;
      if (row < 0 || row >= window || column < 0 || column >= window || rows[row][column] == '.') {
        continue;
      }
      char& pixel = rows[row][column];
      int colour = pixel <= '9' ? pixel - '0' : pixel - 'A' + 10;
      colour = shape.screen_mask.at({x, y}) ? colour : 0;
      colour ^= shape.cursor_mask.at({x, y}) ? 3 : 0;
      pixel = digit(colour);
    }
  }
  return rows;
}

class OnDosBox : public testing::TestWithParam<PointerCase> {};

TEST_P(OnDosBox, PointerPixelsAsComposedHere) {
  const PointerCase& c = GetParam();
  std::string why;
  std::optional<Dump> dump = run_in_dosbox(c, why);
  ASSERT_TRUE(dump) << why;
  EXPECT_EQ(dump->bios_mode, c.bios_mode);
  EXPECT_EQ(dump->x, c.x);
  EXPECT_EQ(dump->y, c.y);
  Window dosbox = dumped_window(dump->with_pointer);
  EXPECT_NE(dosbox, dumped_window(dump->without_pointer)) << "DOSBox drew no pointer";
  Window here = composed_window(c, *dump);
  if (c.bios_mode == 0x04) {
    EXPECT_EQ(window_text(dosbox), window_text(one_bit_window(c, *dump)));
    EXPECT_NE(window_text(dosbox), window_text(here)) << "the 4-colour rules agree after all";
  } else {
    EXPECT_EQ(window_text(dosbox), window_text(here));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OnDosBox,
    testing::Values(PointerCase{"mode_04", 0x04, 1, 200, 60, {3, 2}},
                    PointerCase{"mode_06", 0x06, 2, 316, 70, {0, 0}},
                    PointerCase{"mode_0D", 0x0D, 7, 78, 50, {7, 7}},
                    PointerCase{"mode_0E_clipped_top_left", 0x0E, 8, 2, 3, {8, 8}},
                    PointerCase{"mode_10_clipped_bottom_right", 0x10, 9, 630, 340, {0, 0}},
                    PointerCase{"mode_12_hot_spot_outside", 0x12, 12, 300, 70, {-5, 16}},
                    PointerCase{"mode_13", 0x13, 13, 300, 60, {15, 0}}),
    [](const testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

// Text mode: the driver's text pointer (AND 77FFh, XOR 7700h) on the cell under the position.
TEST(OnDosBoxText, TextPointerOnTheCellUnderThePosition) {
  PointerCase c{"mode_03", 0x03, 0, 100, 60, {0, 0}};
  std::string why;
  std::optional<Dump> dump = run_in_dosbox(c, why);
  ASSERT_TRUE(dump) << why;
  pc::Video video;
  ASSERT_EQ(video.set_mode(0), 0);
  auto cell_at = [](const std::vector<std::uint8_t>& bytes, int index) {
    return pc::Cell{bytes[2 * static_cast<std::size_t>(index)],
                    bytes[2 * static_cast<std::size_t>(index) + 1]};
  };
  for (int index = 0; index < text_cells; ++index) {
    video.put_cell(index / 80 + 1, index % 80 + 1, cell_at(dump->without_pointer, index));
  }
  pc::Video composed = pc::with_pointer(video, mouse_at(c));
  int changed = 0;
  for (int index = 0; index < text_cells; ++index) {
    pc::Cell dosbox = cell_at(dump->with_pointer, index);
    pc::Cell here = composed.cell(index / 80 + 1, index % 80 + 1);
    EXPECT_EQ(dosbox, here) << "row " << index / 80 + 1 << ", column " << index % 80 + 1;
    changed += dosbox == cell_at(dump->without_pointer, index) ? 0 : 1;
  }
  EXPECT_EQ(changed, 1);
}

// With the driver's interrupt vector cleared (by a program of six instructions: DS:DX = 0:0,
// INT 21h AX = 2533h), the test program says there is no driver and draws nothing.
TEST(OnDosBoxText, NoDriverIsSaid) {
  testing_support::TempFolder folder;
  folder.write("drive/NODRIVER.COM", {0x31, 0xD2, 0x8E, 0xDA, 0xB8, 0x33, 0x25, 0xCD, 0x21, 0xB8,
                                      0x00, 0x4C, 0xCD, 0x21});
  folder.write("drive/CURTEST.COM",
               cursor::write_cursor(cursor::Format::dos_program, test_shape({0, 0}), {}).bytes);
  testing_support::ToolRun run =
      run_dosbox(folder, "NODRIVER.COM\nCURTEST.COM /D 12 10 10 > SAID.TXT\n");
  std::vector<std::uint8_t> said = file_bytes(folder.path() / "drive" / "SAID.TXT");
  EXPECT_EQ(std::string(said.begin(), said.end()), "no mouse driver\r\n") << run.output;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "drive" / "QVDUMP.BIN"));
}

}  // namespace

// Without DOSBox there is no driver to run on: the test says so and is skipped (status 77).
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!testing_support::have_tool("dosbox")) {
    std::cout << "DOSBox is not installed (Debian package dosbox): the DOS test program cannot "
                 "be run on a real mouse driver; skipped\n";
    return 77;
  }
  return RUN_ALL_TESTS();
}
