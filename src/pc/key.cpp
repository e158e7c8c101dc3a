#include "pc/key.h"

#include <array>

namespace pc {
namespace {

struct ReadableName {
  KeyName name;
  std::string_view readable;
};

constexpr std::array<ReadableName, 29> readable_names = {{
    {KeyName::escape, "Esc"},
    {KeyName::enter, "Enter"},
    {KeyName::tab, "Tab"},
    {KeyName::back_tab, "Shift-Tab"},
    {KeyName::up, "Up"},
    {KeyName::down, "Down"},
    {KeyName::right, "Right"},
    {KeyName::left, "Left"},
    {KeyName::f1, "F1"},
    {KeyName::f2, "F2"},
    {KeyName::f3, "F3"},
    {KeyName::f4, "F4"},
    {KeyName::f5, "F5"},
    {KeyName::f6, "F6"},
    {KeyName::f7, "F7"},
    {KeyName::f8, "F8"},
    {KeyName::f9, "F9"},
    {KeyName::f10, "F10"},
    {KeyName::page_up, "PgUp"},
    {KeyName::page_down, "PgDn"},
    {KeyName::home, "Home"},
    {KeyName::end, "End"},
    {KeyName::insert, "Insert"},
    {KeyName::del, "Delete"},
    {KeyName::backspace, "Backspace"},
    {KeyName::shift_up, "Shift-Up"},
    {KeyName::shift_down, "Shift-Down"},
    {KeyName::shift_right, "Shift-Right"},
    {KeyName::shift_left, "Shift-Left"},
}};

}  // namespace

std::string describe_key(const Key& key) {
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
  if (key.name == KeyName::mouse_click) {
    return "Click at " + std::to_string(key.row) + "," + std::to_string(key.column);
  }
  if (key.name == KeyName::mouse_move) {
    const std::string pixel =
        key.x_px < 0 ? std::string()
                     : " (pixel " + std::to_string(key.x_px) + "," + std::to_string(key.y_px) + ")";
    return "Pointer to " + std::to_string(key.row) + "," + std::to_string(key.column) + pixel;
  }
  for (const ReadableName& entry : readable_names) {
    if (entry.name == key.name) {
      return std::string(entry.readable);
    }
  }
  return "?";
}

}  // namespace pc
