// The editor's outline view: the same sixteen rows show the screen mask, marked where the
// screen is blanked, and a toggle there keeps that bit with its new value.
#include "mouse/cursor_masks.h"
#include "mouse/utility.h"

namespace qvmouse {

void Utility::show_view_name() {
  dm.display_command(state.grid_view == GridView::outline ? "DISP,VUE=Screen outline"
                                                          : "DISP,VUE=Cursor shape");
}

// Nothing changes but what the rows and the preview show, so no undo step.
void Utility::switch_grid_view() {
  state.grid_view = state.grid_view == GridView::shape ? GridView::outline : GridView::shape;
  show_view_name();
  show_editor_rows();
  draw_whole_preview();
}

void Utility::toggle_screen_bit(std::int16_t row, std::int16_t column, bool blanked) {
  const cursor::Point point{column - 1, row - 1};
  KeptScreenBits& bits = state.screen_bits;
  const bool kept_already = bits.kept.at(point) && bits.values.at(point) == !blanked;
  if (!kept_already) {
    record_edit_step();
    keep_bit(bits, point, !blanked);
  }
  // The form marked the cell its own way; the row shows the outline's characters again.
  show_grid_row(row, ' ', GridView::outline);
  draw_preview_point(row, column);
}

}  // namespace qvmouse
