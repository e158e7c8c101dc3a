// BASIC source (GW-BASIC, QuickBASIC) for a DOS program: DATA lines of the words, numbered so
// that either BASIC takes them. Read: each run of DATA lines, with or without line numbers;
// blank lines and remarks do not part a run, a label or any other statement does.
#include <cctype>

#include "cursor/dos_tables.h"
#include "cursor/formats.h"
#include "cursor/source_writing.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

constexpr std::size_t words_per_line = 8;
constexpr int line_step = 10;

// A line's statement without its line number and its remark: "DATA &H3FFF, 1", "" for a
// remark alone, "Arrow:" for a label.
std::string_view statement_of(std::string_view line) {
  std::size_t at = 0;
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
    ++at;
  }
  while (at < line.size() && std::isdigit(static_cast<unsigned char>(line[at])) != 0) {
    ++at;
  }
  std::string_view rest = line.substr(at);
  std::size_t remark = rest.find('\'');
  rest = rest.substr(0, remark);
  std::vector<Piece> pieces = pieces_of(rest);
  if (!pieces.empty() && same_word(pieces[0].text, "rem")) {
    return {};
  }
  return rest;
}

// Where a line's number or the file's line gives a run its name.
std::string name_of(std::string_view line, int number) {
  std::size_t first = line.find_first_not_of(" \t");
  std::size_t end = line.find_first_not_of("0123456789", first);
  if (first != std::string_view::npos && end != first) {
    return "line " + std::string(line.substr(first, end - first));
  }
  return "line " + std::to_string(number);
}

// 64 or 68 values that all fit a byte are bytes, as for POKE; anything else is words.
void settle_element(Table& table) {
  if (table.values.size() != bytes_of_masks && table.values.size() != bytes_of_masks + 4) {
    return;
  }
  for (const std::string& value : table.values) {
    std::optional<std::int64_t> number = source_number(value);
    if (!number || *number < 0 || *number > 0xFF) {
      return;
    }
  }
  table.element = Element::byte;
}

std::vector<Table> basic_tables(std::string_view text) {
  std::vector<Table> tables;
  std::string label;
  bool open = false;
  int number = 0;
  for (std::string_view line : lines_of(text)) {
    ++number;
    std::vector<Piece> pieces = pieces_of(statement_of(line));
    bool data = !pieces.empty() && same_word(pieces[0].text, "data");
    if (!data) {
      bool is_label = pieces.size() == 2 && is_mark(pieces[1].text, ':');
      label = is_label ? std::string(pieces[0].text) : pieces.empty() ? label : "";
      open = open && pieces.empty();
      continue;
    }
    if (!open) {
      tables.push_back({label.empty() ? name_of(line, number) : label, number, Element::word, {}});
      label.clear();
    }
    for (std::size_t i = 1; i < pieces.size() && !is_mark(pieces[i].text, ':'); ++i) {
      if (!is_mark(pieces[i].text, ',')) {
        tables.back().values.emplace_back(pieces[i].text);
      }
    }
    open = true;
  }
  for (Table& table : tables) {
    settle_element(table);
  }
  return tables;
}

// The lines of the writer, each with its number.
struct NumberedLines {
  std::string text;
  int number = 0;
  void add(const std::string& line) {
    number += line_step;
    text += std::to_string(number) + " " + line + "\n";
  }
};

// A BASIC name: letters, digits and points only.
std::string basic_name(std::string_view name) {
  std::string out;
  for (char c : name) {
    out += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '.';
  }
  return out;
}

}  // namespace

bool looks_like_basic(std::span<const std::uint8_t> bytes) {
  for (std::string_view line : lines_of(as_text(bytes))) {
    std::vector<Piece> pieces = pieces_of(statement_of(line));
    if (!pieces.empty() && same_word(pieces[0].text, "data")) {
      return true;
    }
  }
  return false;
}

std::string write_basic(const Shape& shape, std::string_view name, SourceLayout layout) {
  std::string id = basic_name(name);
  bool driver = layout == SourceLayout::driver;
  std::vector<std::uint16_t> words = layout_words(shape, layout);
  std::size_t masks = screen_mask_start(layout);
  NumberedLines lines;
  lines.add("REM " + id + ": a mouse cursor for the define-graphics-cursor service");
  lines.add("REM (INT 33h, AX = 0009h, BX = hot spot x, CX = hot spot y, ES:DX = the " +
            std::string(driver ? "32 words" : "32 words after the first two") + ").");
  lines.add("REM " + hot_spot_sentence(shape));
  for (const std::string& line : picture_lines(shape)) {
    lines.add("REM   " + line);
  }
  lines.add(id + ".HOTX% = " + std::to_string(shape.hot_spot.x) + ": " + id +
            ".HOTY% = " + std::to_string(shape.hot_spot.y));
  if (!driver) {
    lines.add("REM hot spot x, y");
    lines.add("DATA " + std::to_string(shape.hot_spot.x) + ", " + std::to_string(shape.hot_spot.y));
  }
  for (std::size_t i = masks; i < words.size(); i += words_per_line) {
    if (i == masks || i == masks + side) {
      lines.add(i == masks ? "REM screen mask, row 1 first" : "REM cursor mask");
    }
    std::string data = "DATA ";
    for (std::size_t j = i; j < i + words_per_line; ++j) {
      data +=
          hex_word(words.at(j), NumberSpelling::basic) + (j + 1 < i + words_per_line ? ", " : "");
    }
    lines.add(data);
  }
  return lines.text;
}

Reading read_basic(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  std::string_view text = as_text(bytes);
  return cursor_from_tables(basic_tables(text), hot_spot_numbers(text),
                            {"the DATA lines", "hold", "no DATA lines of 32 or 34 words"}, options);
}

}  // namespace cursor
