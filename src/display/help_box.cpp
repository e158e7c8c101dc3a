/*
 * Draws a framed box of text centred on the screen, waits for one key and puts the old screen
 * back. The box is sized from its longest line, then limited to the screen width.
 */
#include "display/help_box.h"

#include <algorithm>

namespace display {
namespace {

constexpr std::string_view closing_line = "Any key: back";

std::string padded(const std::string& text, std::size_t width) {
  // Cut or filled to exactly width, so that the right border lines up.
  std::string row = text.substr(0, width);
  row.resize(width, ' ');
  return row;
}

}  // namespace

void show_help(pc::Machine& machine, const std::vector<std::string>& lines,
               const Colours& colours) {
  pc::Video& video = machine.video;
  const SavedScreen saved = save_screen(video);
  std::size_t inner = closing_line.size();
  for (const std::string& line : lines) {
    inner = std::max(inner, line.size());
  }
  // Each row adds a border and a blank on both sides, so 80 columns leave 76 for text. The lower
  // limit of 1 applies before the cast, where a negative number would turn huge.
  inner = std::min(inner, static_cast<std::size_t>(std::max(1, video.columns() - 4)));
  // The 4 are two rules, an empty row and the closing line.
  const int height = static_cast<int>(lines.size()) + 4;
  // Ten lines on 25 rows make a height of 14 and a top row of 6.
  const int top = std::max(1, (video.rows() - height) / 2 + 1);
  const int left = std::max(1, (video.columns() - static_cast<int>(inner) - 4) / 2 + 1);

  const std::string rule(inner + 2, '\xC4');
  video.put_text(top, left, "\xDA" + rule + "\xBF", colours.picture);
  int row = top + 1;
  for (const std::string& line : lines) {
    video.put_text(row++, left, "\xB3 " + padded(line, inner) + " \xB3", colours.picture);
  }
  video.put_text(row++, left, "\xB3 " + padded("", inner) + " \xB3", colours.picture);
  video.put_text(row++, left, "\xB3 " + padded(std::string(closing_line), inner) + " \xB3",
                 colours.picture);
  video.put_text(row, left, "\xC0" + rule + "\xD9", colours.picture);
  const bool cursor_was_shown = video.cursor_visible();
  video.show_cursor(false);
  machine.keyboard.wait();
  video.show_cursor(cursor_was_shown);
  restore_screen(video, saved);
}

}  // namespace display
