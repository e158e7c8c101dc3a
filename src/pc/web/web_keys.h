#pragma once

#include <optional>

#include "pc/key.h"
#include "pc/web/web_page.h"

namespace pc::web {

// The text cell and graphics mode that a pointer's pixel is read against.
struct PointerGrid {
  int cell_width_px = 8;
  int cell_height_px = 16;
  bool graphics = false;  // the exact pixel goes with the cell
};

// The PC's key for what the user did on the page: a named key through the one key table
// (pc/key_table.h), a character in code page 437 (none for one the page lacks), a mouse
// button or move over the screen. Nothing for what the PC has no key for.
std::optional<Key> key_of_event(const PageEvent& event, const PointerGrid& grid);

}  // namespace pc::web
