#include "pc/dos/error_numbers.h"
#include "pc/keyboard.h"
#include "pc/video.h"

namespace pc {
namespace {

constexpr std::size_t line_length_max = LineInput::length_max;
constexpr std::size_t history_size_max = 100;

// One line being edited on the screen: where its text starts, the text, the cursor in it.
class LineEditor {
 public:
  explicit LineEditor(Video& video) : video_(video) {
    if (video_.wrap_pending()) {
      video_.print("", true);  // the prompt filled its row: the text starts on the next one
    }
    start_row_ = video_.cursor_row();
    start_column_ = video_.cursor_column();
  }

  const std::string& text() const { return text_; }
  void insert(std::uint8_t code);
  void replace(std::string text);
  void erase_before();
  void erase_at();
  // Takes out the characters from `from` to `to` (not included); the cursor goes to `from`.
  void erase(std::size_t from, std::size_t to);
  std::size_t position() const { return position_; }
  // Where the word before the cursor starts, blanks after it included.
  std::size_t word_start() const;
  void move_to(std::size_t position);
  void move_by(int step);
  void toggle_overwrite() { overwrite_ = !overwrite_; }
  void finish();

 private:
  int offset_of(std::size_t position) const {
    return start_column_ - 1 + static_cast<int>(position);
  }
  void draw(std::size_t shown_before);
  void place_cursor();

  Video& video_;
  int start_row_ = 1;
  int start_column_ = 1;
  std::string text_;
  std::size_t position_ = 0;
  bool overwrite_ = false;
};

void LineEditor::insert(std::uint8_t code) {
  const std::size_t shown = text_.size();
  if (overwrite_ && position_ < text_.size()) {
    text_[position_] = static_cast<char>(code);
  } else if (text_.size() < line_length_max) {
    text_.insert(position_, 1, static_cast<char>(code));
  } else {
    return;  // the line is full
  }
  ++position_;
  draw(shown);
}

void LineEditor::replace(std::string text) {
  const std::size_t shown = text_.size();
  text_ = std::move(text);
  text_.resize(std::min(text_.size(), line_length_max));
  position_ = text_.size();
  draw(shown);
}

void LineEditor::erase_before() {
  if (position_ > 0) {
    --position_;
    erase_at();
  }
}

void LineEditor::erase_at() {
  if (position_ < text_.size()) {
    const std::size_t shown = text_.size();
    text_.erase(position_, 1);
    draw(shown);
  } else {
    place_cursor();
  }
}

void LineEditor::erase(std::size_t from, std::size_t to) {
  to = std::min(to, text_.size());
  if (from >= to) {
    move_to(from);
    return;
  }
  const std::size_t shown = text_.size();
  text_.erase(from, to - from);
  position_ = from;
  draw(shown);
}

std::size_t LineEditor::word_start() const {
  std::size_t at = position_;
  while (at > 0 && text_[at - 1] == ' ') {
    --at;
  }
  while (at > 0 && text_[at - 1] != ' ') {
    --at;
  }
  return at;
}

void LineEditor::move_to(std::size_t position) {
  position_ = std::min(position, text_.size());
  place_cursor();
}

void LineEditor::move_by(int step) {
  if (step < 0 && position_ == 0) {
    return;
  }
  move_to(step < 0 ? position_ - 1 : position_ + 1);
}

// Writes the text from its start, blanking what was shown beyond it, and follows the screen when
// the writing scrolled it.
void LineEditor::draw(std::size_t shown_before) {
  const std::size_t cells = std::max(text_.size(), shown_before);
  std::string shown = text_;
  shown.resize(cells, ' ');
  // A whole line fits on any screen, so the row it starts on never scrolls off.
  cannot_fail(video_.locate(start_row_, start_column_));
  video_.print(shown, false);
  if (cells > 0) {
    const int last_row = start_row_ + (offset_of(cells - 1) / video_.columns());
    start_row_ -= std::max(0, last_row - video_.cursor_row());
  }
  place_cursor();
}

void LineEditor::place_cursor() {
  const int offset = offset_of(position_);
  int row = start_row_ + offset / video_.columns();
  if (video_.locate(row, 1) != 0) {
    // The cursor stands just past a line that ends at the bottom right: make room for it.
    cannot_fail(video_.locate(row - 1, 1));  // the bottom row
    video_.print("", true);
    --start_row_;
    --row;
  }
  cannot_fail(video_.locate(row, offset % video_.columns() + 1));  // a cell on the screen now
}

// Enter: the cursor goes to the start of the line after the text.
void LineEditor::finish() {
  const int end = offset_of(text_.size());
  const int last_used = text_.empty() ? end : end - 1;
  cannot_fail(video_.locate(start_row_ + std::max(last_used, 0) / video_.columns(),
                            1));  // a row of the line
  video_.print("", true);
}

// Up and Down walk the earlier lines; past the newest the line being typed comes back.
class HistoryWalk {
 public:
  explicit HistoryWalk(const std::vector<std::string>& history)
      : history_(history), index_(history.size()) {}

  bool older(const std::string& current, std::string& line) {
    if (index_ == 0) {
      return false;
    }
    if (index_ == history_.size()) {
      draft_ = current;
    }
    line = history_[--index_];
    return true;
  }
  bool newer(std::string& line) {
    if (index_ >= history_.size()) {
      return false;
    }
    ++index_;
    line = index_ == history_.size() ? draft_ : history_[index_];
    return true;
  }

 private:
  const std::vector<std::string>& history_;
  std::size_t index_ = 0;
  std::string draft_;
};

// The line keys of Unix shells, with Ctrl held: D ends an empty line as Enter does and takes
// the character at the cursor otherwise; A and E go to the start and the end; U clears to the
// start, K to the end; W takes the word before the cursor. True when the key ends the line.
bool edit_with_ctrl(LineEditor& editor, std::uint8_t letter) {
  switch (letter) {
    case 'D':
      if (editor.text().empty()) {
        return true;
      }
      editor.erase_at();
      break;
    case 'A':
      editor.move_to(0);
      break;
    case 'E':
      editor.move_to(editor.text().size());
      break;
    case 'U':
      editor.erase(0, editor.position());
      break;
    case 'K':
      editor.erase(editor.position(), editor.text().size());
      break;
    case 'W':
      editor.erase(editor.word_start(), editor.position());
      break;
    default:
      break;  // other Ctrl keys mean nothing in a typed line
  }
  return false;
}

// Applies one editing key; true when the key ends the line.
bool edit(LineEditor& editor, HistoryWalk& walk, const Key& key) {
  std::string recalled;
  switch (key.name) {
    case KeyName::enter:
      return true;
    case KeyName::ctrl:
      return edit_with_ctrl(editor, key.code);
    case KeyName::character:
      if (key.code >= ' ') {
        editor.insert(key.code);
      }
      break;
    case KeyName::backspace:
      editor.erase_before();
      break;
    case KeyName::del:
      editor.erase_at();
      break;
    case KeyName::left:
      editor.move_by(-1);
      break;
    case KeyName::right:
      editor.move_by(1);
      break;
    case KeyName::home:
      editor.move_to(0);
      break;
    case KeyName::end:
      editor.move_to(editor.text().size());
      break;
    case KeyName::insert:
      editor.toggle_overwrite();
      break;
    case KeyName::escape:
      editor.replace("");
      break;
    case KeyName::up:
      if (walk.older(editor.text(), recalled)) {
        editor.replace(recalled);
      }
      break;
    case KeyName::down:
      if (walk.newer(recalled)) {
        editor.replace(recalled);
      }
      break;
    default:
      break;  // other keys mean nothing in a typed line
  }
  return false;
}

}  // namespace

std::string LineInput::read_line(Video& video, Keyboard& keyboard, std::string_view prompt) {
  const bool cursor_was_visible = video.cursor_visible();
  video.print(prompt, false);
  video.show_cursor(true);
  LineEditor editor(video);
  HistoryWalk walk(history_);
  while (!edit(editor, walk, keyboard.wait())) {
  }
  editor.finish();
  video.show_cursor(cursor_was_visible);
  std::string line = editor.text();
  if (!line.empty() && (history_.empty() || history_.back() != line)) {
    history_.push_back(line);
    if (history_.size() > history_size_max) {
      history_.erase(history_.begin());
    }
  }
  return line;
}

}  // namespace pc
