#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "display/form.h"
#include "pc/video.h"

namespace display {

// Colour attributes of the forms ("COLOR,N" normal, "COLOR,M" monochrome).
struct Colours {
  std::uint8_t picture = 0x07;  // frame, labels and shown-only fields
  std::uint8_t input = 0x70;    // text, number and spot fields; grid cells
  std::uint8_t bar = 0x0F;      // the list row and the grid cell the cursor stands on
  std::uint8_t error = 0x4F;
  std::uint8_t info = 0x1F;
};
Colours normal_colours();
Colours monochrome_colours();

// Forms are drawn as text cells only: the pixels a program draws in a graphics mode stay where
// the form leaves cells blank.
void draw_form(pc::Video& video, const Form& form, const Colours& colours);
// One row of one field, as DISP changes it.
void draw_occurrence(pc::Video& video, const Form& form, int field, int occurrence,
                     const Colours& colours);
void blank_form_area(pc::Video& video, const Form& form);
// The screen cell of the form's cursor, and the text cursor put there (hidden on a form
// without input positions).
std::pair<int, int> cursor_cell(const Form& form);
void place_text_cursor(pc::Video& video, const Form& form);

// The text cells of the whole screen, kept while a form is opened over another.
struct SavedScreen {
  int rows = 0;
  int columns = 0;
  std::vector<pc::Cell> cells;
};
SavedScreen save_screen(const pc::Video& video);
void restore_screen(pc::Video& video, const SavedScreen& saved);

// The message line on the screen's last row, across the current form; a message longer than
// the form takes the whole row, and one longer than the row takes the row above too. What it
// covers comes back when it goes, unless something else has been
// drawn there meanwhile.
class MessageLine {
 public:
  void show(pc::Video& video, std::string_view text, int left_column, int width,
            std::uint8_t attribute);
  void dismiss(pc::Video& video);
  bool shown() const { return shown_; }

 private:
  struct CoveredCell {
    int row = 0;
    int column = 0;
    pc::Cell under;
    pc::Cell drawn;
  };
  void draw_row(pc::Video& video, int row, int left_column, int width, std::string_view text,
                std::uint8_t attribute);

  bool shown_ = false;
  std::vector<CoveredCell> covered_;
};

}  // namespace display
