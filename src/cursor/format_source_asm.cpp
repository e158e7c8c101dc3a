// Assembler source (MASM, TASM, NASM) for a DOS program: dw lines, with equ values for the hot
// spot. Read: each label's dw (or db) lines, with N dup (V) and NASM's times N.
#include "cursor/dos_tables.h"
#include "cursor/formats.h"
#include "cursor/source_writing.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

constexpr std::size_t words_per_line = 8;
constexpr std::int64_t most_repeated = 68;  // no cursor needs more
constexpr std::size_t most_kept = 4096;     // a longer table is no cursor either way

std::optional<Element> directive(std::string_view piece) {
  if (same_word(piece, "dw")) {
    return Element::word;
  }
  if (same_word(piece, "db")) {
    return Element::byte;
  }
  return std::nullopt;
}

// The values of a dw line from `from`: N dup (V) repeats V; a count that is no number is kept,
// to be refused as a garbled value. A line of more values than any table keeps is cut there.
std::vector<std::string> line_values(std::span<const Piece> pieces, std::size_t from,
                                     std::int64_t times) {
  std::vector<std::string> values;
  for (std::size_t i = from; i < pieces.size() && values.size() < most_kept; ++i) {
    std::string_view piece = pieces[i].text;
    if (is_mark(piece, ',') || is_mark(piece, '(') || is_mark(piece, ')')) {
      continue;
    }
    std::optional<std::int64_t> count = source_number(piece);
    if (i + 1 < pieces.size() && same_word(pieces[i + 1].text, "dup") && count && *count > 0 &&
        *count <= most_repeated) {
      std::size_t value = i + 2 < pieces.size() && is_mark(pieces[i + 2].text, '(') ? i + 3 : i + 2;
      std::string repeated = value < pieces.size() ? std::string(pieces[value].text) : "dup";
      values.insert(values.end(), static_cast<std::size_t>(*count), repeated);
      i = value;
      continue;
    }
    values.emplace_back(piece);
  }
  std::vector<std::string> all;
  for (std::int64_t n = 0; n < times && all.size() < most_kept; ++n) {
    all.insert(all.end(), values.begin(), values.end());
  }
  return all;
}

struct AsmLine {
  std::string label;
  std::optional<Element> element;  // nothing: no dw or db line
  std::vector<std::string> values;
};

// [label[:]] [times N] dw values
AsmLine parse_line(std::string_view line) {
  std::vector<Piece> pieces = pieces_of(line);
  AsmLine parsed;
  std::size_t at = 0;
  if (!pieces.empty() && !directive(pieces[0].text) && !same_word(pieces[0].text, "times")) {
    parsed.label = std::string(pieces[0].text);
    at = pieces.size() > 1 && is_mark(pieces[1].text, ':') ? 2 : 1;
  }
  std::int64_t times = 1;
  if (at + 1 < pieces.size() && same_word(pieces[at].text, "times")) {
    times = source_number(pieces[at + 1].text).value_or(0);
    times = times > 0 && times <= most_repeated ? times : 1;
    at += 2;
  }
  if (at < pieces.size()) {
    parsed.element = directive(pieces[at].text);
  }
  if (parsed.element) {
    parsed.values = line_values(pieces, at + 1, times);
  }
  return parsed;
}

// A label alone on its line: "arrow:", or "arrow label word".
bool labels_what_follows(const AsmLine& line, std::string_view text) {
  std::vector<Piece> pieces = pieces_of(text);
  return !line.element && !pieces.empty() &&
         ((pieces.size() == 2 && is_mark(pieces[1].text, ':')) ||
          (pieces.size() == 3 && same_word(pieces[1].text, "label")));
}

// Two hot spot words followed at once by 32 mask words are one table of 34, as the record
// layout is written: NAME_CURSOR dw x, y and NAME_MASKS dw ... on the next lines.
void join_hot_spot_words(std::vector<Table>& tables, std::vector<bool>& follows) {
  for (std::size_t i = 0; i + 1 < tables.size(); ++i) {
    Table& first = tables[i];
    const Table& next = tables[i + 1];
    if (follows[i + 1] && first.element == Element::word && next.element == Element::word &&
        first.values.size() == 2 && next.values.size() == words_of_masks) {
      first.values.insert(first.values.end(), next.values.begin(), next.values.end());
      tables.erase(tables.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      follows.erase(follows.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
  }
}

// Each label's dw lines are a table; blank lines and comments do not part them, code does.
std::vector<Table> asm_tables(std::string_view text) {
  std::vector<Table> tables;
  std::vector<bool> follows;  // the table began on the line after another's last dw line
  std::string pending;
  bool open = false;
  int number = 0;
  for (std::string_view line : lines_of(text)) {
    ++number;
    AsmLine parsed = parse_line(line);
    if (labels_what_follows(parsed, line)) {
      pending = parsed.label;
      open = false;
    } else if (!parsed.element) {
      open = open && pieces_of(line).empty();
    } else {
      if (!open || !parsed.label.empty() || tables.back().element != *parsed.element) {
        std::string name = !parsed.label.empty() ? parsed.label : pending;
        tables.push_back(
            {name.empty() ? "line " + std::to_string(number) : name, number, *parsed.element, {}});
        follows.push_back(open);
        pending.clear();
      }
      if (tables.back().values.size() < most_kept) {
        tables.back().values.insert(tables.back().values.end(), parsed.values.begin(),
                                    parsed.values.end());
      }
      open = true;
    }
  }
  join_hot_spot_words(tables, follows);
  return tables;
}

}  // namespace

bool looks_like_assembler(std::span<const std::uint8_t> bytes) {
  std::string text = without_semicolon_comments(as_text(bytes));
  for (std::string_view token : tokens_of(text)) {
    if (token == "dw" || token == "DW" || token == "db" || token == "DB") {
      return true;
    }
  }
  return false;
}

std::string write_assembler(const Shape& shape, std::string_view name, SourceLayout layout) {
  std::string id(name);
  bool driver = layout == SourceLayout::driver;
  std::vector<std::uint16_t> words = layout_words(shape, layout);
  std::size_t masks = screen_mask_start(layout);
  std::string text = "; " + id +
                     ": a mouse cursor for the define-graphics-cursor service\n"
                     "; (INT 33h, AX = 0009h, BX = " +
                     id + "_HOT_X, CX = " + id + "_HOT_Y, ES:DX = " + id + "_MASKS).\n; " +
                     hot_spot_sentence(shape) + "\n;\n";
  for (const std::string& line : picture_lines(shape)) {
    text += ";   " + line + "\n";
  }
  text += id + "_HOT_X equ " + std::to_string(shape.hot_spot.x) + "\n";
  text += id + "_HOT_Y equ " + std::to_string(shape.hot_spot.y) + "\n";
  if (!driver) {
    text += id + "_CURSOR dw " + hex_word(words[0], NumberSpelling::assembler) + ", " +
            hex_word(words[1], NumberSpelling::assembler) + "  ; hot spot x, y\n";
  }
  text += id + "_MASKS";
  for (std::size_t i = masks; i < words.size(); i += words_per_line) {
    text += " dw ";
    for (std::size_t j = i; j < i + words_per_line; ++j) {
      text += hex_word(words.at(j), NumberSpelling::assembler) +
              (j + 1 < i + words_per_line ? ", " : "");
    }
    text += i == masks          ? "  ; screen mask, row 1 first\n"
            : i == masks + side ? "  ; cursor mask\n"
                                : "\n";
  }
  return text;
}

Reading read_assembler(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  std::string text = without_semicolon_comments(as_text(bytes));
  return cursor_from_tables(asm_tables(text), hot_spot_numbers(text),
                            {"the dw lines", "hold", "no dw lines of 32 or 34 words"}, options);
}

}  // namespace cursor
