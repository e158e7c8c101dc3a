/*
 * Breaks library text into lines and words and holds the word and overlap checks the parser uses.
 * Text goes through without_byte_order_mark, library_lines and then words_of, one line at a time.
 * Lines are views into the given text, whereas words are copies.
 */
#include "display/library_tokens.h"

#include <vector>

#include "display/command_text.h"

namespace display {

std::string_view without_byte_order_mark(std::string_view text) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

std::vector<std::string_view> library_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    // CR LF counts as one line end and a lone CR or LF as one too, which keeps the line numbers in
    // messages right. A line end at the very end adds no empty line.
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  if (lines.empty()) {
    lines.emplace_back();
  }
  return lines;
}

std::vector<std::string> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
      ++at;
      continue;
    }
    if (line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      // A missing closing quote takes the rest of the line. An empty pair of quotes still gives a
      // word, an empty one.
      const std::size_t end = close == std::string_view::npos ? line.size() : close;
      words.emplace_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
      continue;
    }
    const std::size_t end = line.find_first_of(" \t\r", at);
    const std::size_t stop = end == std::string_view::npos ? line.size() : end;
    words.emplace_back(line.substr(at, stop - at));
    at = stop;
  }
  return words;
}

std::string keyword(std::string_view word) {
  return upper_text(word);
}

// Matches upper case only; parse_field passes the word through keyword() first.
std::optional<FieldKind> kind_of(std::string_view word) {
  static constexpr std::pair<std::string_view, FieldKind> kinds[] = {
      {"TEXT", FieldKind::text}, {"NUMBER", FieldKind::number}, {"GRID", FieldKind::grid},
      {"LIST", FieldKind::list}, {"SPOT", FieldKind::spot},     {"SHOW", FieldKind::show},
  };
  for (const auto& [name, kind] : kinds) {
    if (name == word) {
      return kind;
    }
  }
  return std::nullopt;
}

std::string check_overlaps(const FormLayout& form) {
  // One entry for each cell of the form: the index of the field that holds it, or -1 while free.
  std::vector<int> owner(static_cast<std::size_t>(form.width * form.height), -1);
  for (std::size_t index = 0; index < form.fields.size(); ++index) {
    const FieldLayout& field = form.fields[index];
    for (int n = 0; n < field.count; ++n) {
      for (int c = 0; c < field.width; ++c) {
        // In a form 40 wide, row 2, column 5 gives 1 * 40 + 4 = 44. check_field must have passed
        // for every field, or this could leave the vector.
        const int index_of_cell = (field.row - 1 + n) * form.width + field.column - 1 + c;
        const auto cell = static_cast<std::size_t>(index_of_cell);
        if (owner[cell] >= 0) {
          return "fields " + form.fields[static_cast<std::size_t>(owner[cell])].name + " and " +
                 field.name + " of form " + form.name + " share a cell";
        }
        owner[cell] = static_cast<int>(index);
      }
    }
  }
  return {};
}

}  // namespace display
