// Turns drawing requests into a byte string for the terminal, sending only what differs from what
// it remembers of the cursor, the attributes and the cursor's visibility. The capability strings
// are read once curses has set up the terminal, stripped of padding and handed to the output
// object. Its methods then append to one buffer, which take() hands over for writing. An empty
// optional means that part of the terminal's state is unknown, so the next request for it is sent
// in full. The define must precede <curses.h>, which reads it.
#define NCURSES_WIDECHAR 1
#include "pc/terminal/terminal_output.h"

#include <curses.h>

#include <utility>

#include "pc/cp437.h"

namespace pc::terminal {
namespace {

bool is_padding_byte(char byte) {
  return (byte >= '0' && byte <= '9') || byte == '.' || byte == '*' || byte == '/';
}

// The length of the padding "$<" digits [. digit] [*] [/] ">" at the start of text; 0 if none.
std::size_t padding_length(std::string_view text) {
  // "$<5/>" gives 5, while "$<>" and an unclosed "$<5" give 0 and so stay in the string as text.
  // The accepted bytes may come in any order.
  if (!text.starts_with("$<")) {
    return 0;
  }
  std::size_t at = 2;
  while (at < text.size() && is_padding_byte(text[at])) {
    ++at;
  }
  const bool closed = at > 2 && at < text.size() && text[at] == '>';
  return closed ? at + 1 : 0;
}

std::string with_parameters(const std::string& format, int first, int second = 0) {
  if (format.empty()) {
    return {};
  }
  // tiparm returns a buffer that its next call may overwrite, so the result is copied at once.
  const char* text = tiparm(format.c_str(), first, second);
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

std::string without_padding(std::string_view capability) {
  std::string kept;
  kept.reserve(capability.size());
  // "a$<5>b" becomes "ab": at index 1 the padding length is 4, so the scan goes on at index 5.
  for (std::size_t at = 0; at < capability.size();) {
    const std::size_t padding = padding_length(capability.substr(at));
    if (padding > 0) {
      at += padding;
    } else {
      kept += capability[at++];
    }
  }
  return kept;
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  // curses marks a name that is no string capability with (char*)-1.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {  // NOLINT
    return {};
  }
  return without_padding(value);
}

TerminalCapabilities TerminalCapabilities::of_current_terminal() {
  TerminalCapabilities found;
  found.cursor_address = terminfo_string("cup");
  found.cursor_right = terminfo_string("cuf");
  found.cursor_left = terminfo_string("cub");
  found.cursor_down = terminfo_string("cud");
  found.cursor_up = terminfo_string("cuu");
  found.column_address = terminfo_string("hpa");
  found.row_address = terminfo_string("vpa");
  found.set_foreground = terminfo_string("setaf");
  found.set_background = terminfo_string("setab");
  found.attributes_off = terminfo_string("sgr0");
  found.bold = terminfo_string("bold");
  found.reverse = terminfo_string("rev");
  found.clear_screen = terminfo_string("clear");
  found.cursor_invisible = terminfo_string("civis");
  found.cursor_visible = terminfo_string("cnorm");
  const int colours = tigetnum("colors");
  // Without both colour strings the terminal counts as having no colours, whatever number it
  // reports.
  found.colours = found.set_foreground.empty() || found.set_background.empty() ? 0 : colours;
  // With xenl the cursor waits at the margin after the last column, so automatic margins alone do
  // not scroll. tigetflag can return -1, hence the comparisons with zero.
  found.last_cell_scrolls = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
  return found;
}

TerminalOutput::TerminalOutput(TerminalCapabilities capabilities)
    : capabilities_(std::move(capabilities)) {}

void TerminalOutput::clear() {
  // Attributes go off first because many terminals clear with the current background colour.
  append_attributes_off();
  bytes_ += capabilities_.clear_screen;
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void TerminalOutput::move_to(int row, int column) {
  if (cursor_row_ == row && cursor_column_ == column) {
    return;
  }
  // Relative moves need a known starting row; without one only the absolute address is right.
  bytes_ += cursor_row_ ? shortest_move(row, column)
                        : with_parameters(capabilities_.cursor_address, row, column);
  cursor_row_ = row;
  cursor_column_ = column;
}

std::string TerminalOutput::shortest_move(int row, int column) const {
  const auto shorter = [](std::string& best, std::string candidate) {
    // Empty means the terminal lacks that move, so it must not win as the shortest. On a tie the
    // earlier candidate stays.
    if (!candidate.empty() && candidate.size() < best.size()) {
      best = std::move(candidate);
    }
  };
  // Both parts of a two-part move must exist, or neither is taken.
  const auto both = [](const std::string& first, const std::string& second) {
    return first.empty() || second.empty() ? std::string() : first + second;
  };
  const int row_now = *cursor_row_;
  std::string horizontal;  // to the column on the same row; empty when already there
  std::string vertical;
  if (column != cursor_column_) {
    horizontal = with_parameters(capabilities_.column_address, column);
    shorter(horizontal, column > cursor_column_
                            ? with_parameters(capabilities_.cursor_right, column - cursor_column_)
                            : with_parameters(capabilities_.cursor_left, cursor_column_ - column));
    if (horizontal.empty()) {
      horizontal = with_parameters(capabilities_.cursor_address, row_now, column);
    }
  }
  if (row != row_now) {
    vertical = with_parameters(capabilities_.row_address, row);
    shorter(vertical, row > row_now ? with_parameters(capabilities_.cursor_down, row - row_now)
                                    : with_parameters(capabilities_.cursor_up, row_now - row));
  }
  // With the usual ANSI strings, going from column 9 to 10 on row 4 costs 7 bytes as a full
  // address, 5 as a column address and 4 as one step right, so the step wins.
  std::string best = with_parameters(capabilities_.cursor_address, row, column);
  if (row == row_now) {
    shorter(best, horizontal);
  } else if (column == cursor_column_) {
    shorter(best, vertical);
  } else {
    shorter(best, both(vertical, horizontal));
  }
  return best;
}

void TerminalOutput::append_attributes_off() {
  bytes_ += capabilities_.attributes_off;
  // The colours are recorded as -1 too, so set_look() sends them again after a reset.
  look_ = Look{};
}

void TerminalOutput::set_look(const Look& look) {
  if (look_ == look) {
    return;
  }
  // Attributes can only be switched off all together, colours with them.
  if (!look_ || (look_->bold && !look.bold) || (look_->reverse && !look.reverse)) {
    append_attributes_off();
  }
  if (look.bold && !look_->bold) {
    bytes_ += capabilities_.bold;
  }
  if (look.reverse && !look_->reverse) {
    bytes_ += capabilities_.reverse;
  }
  if (look.foreground >= 0 && look.foreground != look_->foreground) {
    bytes_ += with_parameters(capabilities_.set_foreground, look.foreground);
  }
  if (look.background >= 0 && look.background != look_->background) {
    bytes_ += with_parameters(capabilities_.set_background, look.background);
  }
  look_ = look;
}

void TerminalOutput::set_look_of_blank(const Look& look) {
  if (!look_ || look_->reverse != look.reverse || look.reverse) {
    set_look(look);  // reversed, the foreground is what shows
    return;
  }
  // With foreground 7 on background 0 in force, a blank asking for 2 on 0 sends nothing.
  Look kept = look;
  kept.foreground = look_->foreground;
  kept.bold = look_->bold;
  set_look(kept);
}

void TerminalOutput::put(char32_t character, int terminal_columns) {
  append_utf8(bytes_, character);
  // Each character counts as one column. In 80 columns, writing column 79 makes the count 80 and
  // the next move_to() sends a full address.
  if (++cursor_column_ >= terminal_columns) {
    cursor_row_.reset();  // at the edge terminals differ on where the cursor is
  }
}

void TerminalOutput::put_text(const std::string& ascii, int terminal_columns) {
  for (const char character : ascii) {
    // The cast keeps a byte above 127 from turning into a huge code point where char is signed.
    put(static_cast<unsigned char>(character), terminal_columns);
  }
}

void TerminalOutput::show_cursor(bool visible) {
  if (cursor_visible_ == visible) {
    return;
  }
  bytes_ += visible ? capabilities_.cursor_visible : capabilities_.cursor_invisible;
  cursor_visible_ = visible;
}

void TerminalOutput::put_raw(std::string_view bytes, bool cursor_moved) {
  // The remembered look is left alone, so bytes that change attributes would go unnoticed here.
  bytes_.append(bytes);
  if (cursor_moved) {
    cursor_row_.reset();
  }
}

// Bytes already built stay in the buffer; only the remembered state goes.
void TerminalOutput::forget() {
  cursor_row_.reset();
  look_.reset();
  cursor_visible_.reset();
}

std::string TerminalOutput::take() {
  // The remembered state already counts these bytes as sent, so the caller must write them all, in
  // order, or call forget().
  return std::exchange(bytes_, std::string());
}

}  // namespace pc::terminal
