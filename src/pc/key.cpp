/*
 * Builds the readable text of a key: a description from the key table wins, and other keys are
 * spelled from their code, cell, pixel and buttons.
 */
#include "pc/key.h"

#include "pc/key_table.h"

namespace pc {

std::string describe_key(const Key& key) {
  if (const KeySpelling* row = spelling_of(key)) {
    return std::string(row->description);
  }
  if (key.name == KeyName::character) {
    std::string text = "'";
    text += static_cast<char>(key.code);
    text += "'";
    return text;
  }
  if (key.name == KeyName::alt) {
    std::string text = "Alt+";
    text += static_cast<char>(key.code);
    return text;
  }
  if (key.name == KeyName::ctrl) {
    std::string text = "Ctrl-";
    text += static_cast<char>(key.code);
    return text;
  }
  const std::string at = std::to_string(key.row) + "," + std::to_string(key.column);
  if (key.name == KeyName::mouse_click) {
    return std::string(key.buttons == right_button ? "Right click" : "Click") + " at " + at;
  }
  if (key.name == KeyName::mouse_release) {
    // Cells are 1-based, so row 0 marks a release without a place, as the script's RELEASE makes
    // it.
    return key.row > 0 ? "Release at " + at : "Release";
  }
  if (key.name == KeyName::mouse_move) {
    // A negative x means only the cell is known. Cell 3,7 with pixel 2,5 and a button held gives
    // "Drag to 3,7 (pixel 2,5)".
    const std::string pixel =
        key.x_px < 0 ? std::string()
                     : " (pixel " + std::to_string(key.x_px) + "," + std::to_string(key.y_px) + ")";
    return (key.buttons != 0 ? "Drag to " : "Pointer to ") + at + pixel;
  }
  return "?";
}

}  // namespace pc
