// Long random runs with a fixed seed: the video adapter and the line input never leave their
// screen, whatever rows, columns, pixels, modes and keys they are given.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pc/dos/error_numbers.h"
#include "pc/headless/headless_front_end.h"
#include "pc/keyboard.h"
#include "pc/mouse.h"
#include "pc/video.h"

namespace {

// Raw engine output only, so the run is the same with every standard library.
class Dice {
 public:
  // The same seed replays the same rolls, so a failing step or run can be reached again.
  explicit Dice(std::uint32_t seed) : engine_(seed) {}
  // Gives 0 to count - 1; count must not be 0.
  std::uint32_t below(std::uint32_t count) { return static_cast<std::uint32_t>(engine_()) % count; }
  // Mostly near the screen, sometimes at the far ends of an int.
  int coordinate() {
    constexpr std::array<int, 8> extremes = {INT_MIN, INT_MIN + 1, -1,          0,
                                             641,     1000,        INT_MAX - 1, INT_MAX};
    if (below(8) == 0) {
      return extremes[below(extremes.size())];
    }
    // -20 to 739, which passes both edges of a 640-pixel screen.
    return static_cast<int>(below(760)) - 20;
  }
  // From empty up to and including max_length bytes, of any value, control codes and zero among
  // them.
  std::string bytes(std::size_t max_length) {
    std::string text(below(static_cast<std::uint32_t>(max_length) + 1), ' ');
    for (char& c : text) {
      c = static_cast<char>(below(256));
    }
    return text;
  }

 private:
  std::mt19937 engine_;
};

// While the key legend is shown, the bottom row is closed to the cursor. A failed ASSERT leaves
// only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
void expect_cursor_on_screen(const pc::Video& video) {
  const int bottom = video.key_legend() ? video.rows() - 1 : video.rows();
  ASSERT_GE(video.cursor_row(), 1);
  ASSERT_LE(video.cursor_row(), bottom);
  ASSERT_GE(video.cursor_column(), 1);
  ASSERT_LE(video.cursor_column(), video.columns());
}

// Whatever is asked of the screen, it does it or refuses with 5 (illegal function call).
void expect_done_or_refused(int error_number) {
  EXPECT_TRUE(error_number == pc::error::none || error_number == pc::error::illegal_function_call)
      << error_number;
}

void random_video_step(pc::Video& video, Dice& dice) {
  switch (dice.below(10)) {
    case 0: {
      // -1 to 14, so numbers that are no mode are asked for too.
      const int mode = static_cast<int>(dice.below(16)) - 1;
      const int error_number = video.set_mode(mode);
      expect_done_or_refused(error_number);
      // A refusal is right only for a mode this adapter lacks, and success only for one it has.
      EXPECT_EQ(error_number == pc::error::none, video.has_mode(mode)) << "mode " << mode;
      break;
    }
    case 1:
      expect_done_or_refused(video.set_width(dice.below(2) == 0 ? 40 : dice.coordinate()));
      break;
    case 2:
      expect_done_or_refused(video.locate(dice.coordinate(), dice.coordinate()));
      break;
    case 3:
      video.print(dice.bytes(300), dice.below(2) == 0);
      break;
    case 4:
      video.put_text(dice.coordinate(), dice.coordinate(), dice.bytes(100),
                     static_cast<std::uint8_t>(dice.below(256)));
      break;
    case 5:
      video.put_cell(dice.coordinate(), dice.coordinate(), pc::Cell{'#', 0x1F});
      break;
    case 6:
      video.set_pixel(dice.coordinate(), dice.coordinate(), dice.coordinate());
      break;
    case 7:
      video.set_key_legend(dice.below(2) == 0);
      break;
    case 8:
      // The remainder keeps its sign, so the arguments run from -19 to 19 and from -9 to 9, a mix
      // of usable and unusable colours.
      expect_done_or_refused(video.set_colours(dice.coordinate() % 20, dice.coordinate() % 10));
      break;
    default:
      // At least one row below the last, where reading must give 0 whatever the column.
      EXPECT_EQ(video.character_at(video.rows() + 1 + static_cast<int>(dice.below(1000)),
                                   dice.coordinate()),
                0);
      // The results are not looked at; the reads only have to cope with any position.
      video.cell(dice.coordinate(), dice.coordinate());
      video.pixel(dice.coordinate(), dice.coordinate());
      break;
  }
}

TEST(VideoFuzz, RandomOperationsKeepTheCursorAndEveryWriteOnTheScreen) {
  for (const pc::Adapter adapter :
       {pc::Adapter::vga, pc::Adapter::ega, pc::Adapter::cga, pc::Adapter::hercules}) {
    pc::Video video(adapter);
    // Each adapter gets a seed of its own and with it a different run of steps.
    Dice dice(20240601U + static_cast<std::uint32_t>(adapter));
    for (int step = 0; step < 4000; ++step) {
      random_video_step(video, dice);
      ASSERT_NO_FATAL_FAILURE(expect_cursor_on_screen(video)) << "step " << step;
      if (step % 64 == 0) {
        ASSERT_EQ(video.text_rows().size(), static_cast<std::size_t>(video.rows()));
      }
      // Fetched after the step, which may have changed the mode. Pixels run from 0 to width - 1
      // and height - 1, so the two reads below are the first ones outside.
      const pc::ModeInfo& mode = video.mode();
      EXPECT_EQ(video.pixel(mode.width_px, 0), 0);
      EXPECT_EQ(video.pixel(0, mode.height_px), 0);
    }
  }
}

// What the typed line must be after the keys, written independently of the editor.
struct LineModel {
  std::string text;
  // Stays between 0 and text.size(), where the latter means behind the last character. Each branch
  // of apply() keeps this, and the next insert or erase relies on it.
  std::size_t position = 0;
  // Survives escape, which clears only the text and the position.
  bool overwrite = false;

  void apply(const pc::Key& key) {
    using pc::KeyName;
    switch (key.name) {
      case KeyName::character:
        // Control codes are not typed text; 7Fh and the codes above it are.
        if (key.code < ' ') {
          break;
        }
        // Overwriting does not lengthen the line, so it still works at 255 characters. At the end
        // of the line there is nothing to replace and the character is added, if there is room.
        if (overwrite && position < text.size()) {
          text[position++] = static_cast<char>(key.code);
        } else if (text.size() < 255) {
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(position++),
                      static_cast<char>(key.code));
        }
        break;
      case KeyName::backspace:
        if (position > 0) {
          text.erase(--position, 1);
        }
        break;
      case KeyName::del:
        if (position < text.size()) {
          text.erase(position, 1);
        }
        break;
      case KeyName::left:
        // The position is unsigned: a step left from 0 would wrap to a huge value.
        position -= position > 0 ? 1 : 0;
        break;
      case KeyName::right:
        position += position < text.size() ? 1 : 0;
        break;
      case KeyName::home:
        position = 0;
        break;
      case KeyName::end:
        position = text.size();
        break;
      case KeyName::insert:
        overwrite = !overwrite;
        break;
      case KeyName::escape:
        text.clear();
        position = 0;
        break;
      default:
        break;
    }
  }
};

pc::Key random_key(Dice& dice) {
  using pc::KeyName;
  // Up and down are left out because the model has no history, and enter because it would end the
  // line early. Tab, back tab, F1, F10, page up and a click are in to show that they change
  // nothing.
  constexpr std::array<KeyName, 14> names = {
      KeyName::backspace, KeyName::del,         KeyName::left,     KeyName::right, KeyName::home,
      KeyName::end,       KeyName::insert,      KeyName::escape,   KeyName::tab,   KeyName::f1,
      KeyName::page_up,   KeyName::mouse_click, KeyName::back_tab, KeyName::f10};
  // Two keys in three are characters, so lines grow faster than the editing keys shorten them.
  if (dice.below(3) != 0) {
    return pc::Key::character(static_cast<std::uint8_t>(dice.below(256)));
  }
  return pc::Key::of(names[dice.below(names.size())]);
}

TEST(LineInputFuzz, RandomKeysGiveTheModelLineShownAfterThePrompt) {
  Dice dice(1987U);
  for (int run = 0; run < 300; ++run) {
    pc::Video video;
    pc::HeadlessFrontEnd front_end;
    pc::Mouse mouse;
    pc::Keyboard keyboard(front_end, video, mouse);
    pc::LineInput input;
    ASSERT_EQ(video.set_width(dice.below(2) == 0 ? 40 : 80), 0);
    // Set before bottom is worked out, since the legend takes a row away from the cursor.
    video.set_key_legend(dice.below(4) == 0);
    const int bottom = video.key_legend() ? video.rows() - 1 : video.rows();
    ASSERT_EQ(video.locate(1 + static_cast<int>(dice.below(static_cast<std::uint32_t>(bottom))), 1),
              0);
    // 0 to 99 characters, so at 40 columns the prompt alone can take three rows.
    std::string prompt(dice.below(100), '>');
    LineModel model;
    const std::uint32_t keys = dice.below(400);
    for (std::uint32_t k = 0; k < keys; ++k) {
      const pc::Key key = random_key(dice);
      // The model and the script get the same key. The closing enter goes to the script alone.
      model.apply(key);
      front_end.script_key(key);
    }
    front_end.script_key(pc::Key::of(pc::KeyName::enter));
    const std::string line = input.read_line(video, keyboard, prompt);
    SCOPED_TRACE("run " + std::to_string(run));
    ASSERT_EQ(line, model.text);
    ASSERT_NO_FATAL_FAILURE(expect_cursor_on_screen(video));
    EXPECT_EQ(video.cursor_column(), 1);

    // Prompt and line stand in the cells just above the cursor, the rest of their last row blank.
    const std::string shown = prompt + line;
    // With nothing shown there are no cells to compare, and size() - 1 below would wrap.
    if (shown.empty()) {
      continue;
    }
    const int columns = video.columns();
    // The cursor stands in the row after the last one used. 100 characters at 40 columns take 99 /
    // 40 + 1 = 3 rows, so a cursor in row 10 means they start in row 7.
    const int first_row = video.cursor_row() - 1 - static_cast<int>(shown.size() - 1) / columns;
    // The longest case, 99 + 255 = 354 characters at 40 columns, takes 9 rows, so its start cannot
    // have scrolled off the top.
    ASSERT_GE(first_row, 1);
    // The length rounded up to whole rows: 100 characters at 40 columns give 139 / 40 * 40 = 120
    // cells, of which the last 20 must be blank.
    const std::size_t row_end =
        (shown.size() + static_cast<std::size_t>(columns) - 1) / columns * columns;
    for (std::size_t at = 0; at < row_end; ++at) {
      const int row = first_row + static_cast<int>(at) / columns;
      const int column = static_cast<int>(at) % columns + 1;
      // Through an unsigned byte, because codes above 7Fh may be negative as char.
      const auto expected = static_cast<std::uint8_t>(at < shown.size() ? shown[at] : ' ');
      ASSERT_EQ(video.character_at(row, column), expected) << "cell " << at;
    }
  }
}

}  // namespace
