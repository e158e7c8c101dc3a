#include "pc/terminal/screen_layout.h"

#include <algorithm>
#include <sstream>

namespace pc::terminal {

Placement place_screen(int terminal_rows, int terminal_columns, int screen_rows,
                       int screen_columns) {
  Placement placement;
  placement.rows = screen_rows;
  placement.columns = screen_columns;
  placement.fits = terminal_rows >= screen_rows && terminal_columns >= screen_columns;
  if (placement.fits) {
    placement.top = (terminal_rows - screen_rows) / 2;
    placement.left = (terminal_columns - screen_columns) / 2;
  }
  return placement;
}

std::optional<Key> click_on_screen(const Placement& placement, const Key& terminal_click) {
  if (!placement.fits) {
    return std::nullopt;
  }
  const int row = terminal_click.row - placement.top;
  const int column = terminal_click.column - placement.left;
  if (row < 1 || row > placement.rows || column < 1 || column > placement.columns) {
    return std::nullopt;
  }
  return Key::click(row, column);
}

std::vector<std::string> too_small_message(int terminal_rows, int terminal_columns, int screen_rows,
                                           int screen_columns) {
  std::ostringstream text;
  text << "The terminal is too small: the screen needs " << screen_columns << " x " << screen_rows
       << ", the terminal has " << terminal_columns << " x " << terminal_rows
       << ". Please make it larger.";
  // Word-wrapped to the width; a word longer than a line is cut.
  const auto width = static_cast<std::size_t>(std::max(terminal_columns, 1));
  std::vector<std::string> lines;
  std::string line;
  std::istringstream words(text.str());
  std::string word;
  while (words >> word) {
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    while (line.size() > width) {
      lines.push_back(line.substr(0, width));
      line.erase(0, width);
    }
  }
  if (!line.empty()) {
    lines.push_back(line);
  }
  lines.resize(std::min(lines.size(), static_cast<std::size_t>(std::max(terminal_rows, 0))));
  return lines;
}

}  // namespace pc::terminal
