#include "mouse/utility.h"

// Stand-ins until the editor is built.
namespace qvmouse {
void Utility::cursor_editor() {}
void Utility::show_grid_rows(std::uint8_t) {}
void Utility::draw_preview_point(std::int16_t, std::int16_t) {}
}  // namespace qvmouse
