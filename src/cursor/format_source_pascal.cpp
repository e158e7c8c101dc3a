// Pascal source (Turbo Pascal and its heirs) for a DOS program: a typed constant
// `array[0..33] of word = (...)`, with constants for the hot spot. Read: every typed constant
// NAME: TYPE = ( ... ) of words or bytes, nested parentheses flattened.
#include "cursor/dos_tables.h"
#include "cursor/formats.h"
#include "cursor/source_writing.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

// Writes a cursor as a Pascal typed constant and reads such constants back. Reading blanks the
// comments, cuts the text into pieces and tries the colons in turn as the start of NAME: TYPE = (
// ... ); the tables found go to cursor_from_tables together with the hot spot numbers. Recognition
// runs the same search but insists on an array type. Writing takes its words from layout_words and
// sets them out in rows of eight under a comment with the picture.
constexpr std::size_t words_per_line = 8;

// The text with { ... }, (* ... *) and // ... comments made blanks, its lines kept.
std::string without_pascal_comments(std::string_view text) {
  std::string out(text);
  std::size_t at = 0;
  while (at < out.size()) {
    std::string_view close = out[at] == '{'                  ? "}"
                             : out.compare(at, 2, "(*") == 0 ? "*)"
                             : out.compare(at, 2, "//") == 0 ? "\n"
                                                             : "";
    if (close.empty()) {
      ++at;
      continue;
    }
    // The first closer ends the comment, so comments do not nest; one that never closes is blanked
    // to the end of the text. A // comment stops short of its newline.
    std::size_t end = out.find(close, at + 1);
    end = end == std::string::npos ? out.size() : close == "\n" ? end : end + close.size();
    for (std::size_t i = at; i < end; ++i) {
      // Newlines stay, so the line a piece carries is still its line in the file.
      out[i] = out[i] == '\n' ? '\n' : ' ';
    }
    at = end;
  }
  return out;
}

bool is_byte_type(std::string_view piece) {
  return same_word(piece, "byte") || same_word(piece, "char") || same_word(piece, "shortint");
}

constexpr std::size_t longest_type = 64;  // pieces between NAME: and =

// NAME : TYPE = ( values ): the table, and the place after it; `arrays_only` takes only an
// array type (what tells Pascal from other text). Parentheses that never close end the search
// (the end of the pieces, with no name), so no text is searched twice.
std::optional<std::size_t> table_at(std::span<const Piece> pieces, std::size_t colon,
                                    bool arrays_only, Table& table) {
  std::size_t at = colon + 1;
  bool array = false;
  for (; at < pieces.size() && at - colon < longest_type && !is_mark(pieces[at].text, '=') &&
         !is_mark(pieces[at].text, ';');
       ++at) {
    array = array || same_word(pieces[at].text, "array");
    // In array[0..63] of byte the last piece settles the element before a value is read; a type
    // without a byte word leaves the element as Table sets it.
    table.element = is_byte_type(pieces[at].text) ? Element::byte : table.element;
  }
  // The loop may also have stopped at a semicolon or at the piece limit, so the = is checked here:
  // x: word; and x: word = 5 are both refused.
  if (at + 1 >= pieces.size() || !is_mark(pieces[at].text, '=') ||
      !is_mark(pieces[at + 1].text, '(') || (arrays_only && !array)) {
    return std::nullopt;
  }
  int depth = 0;
  for (std::size_t i = at + 1; i < pieces.size(); ++i) {
    std::string_view piece = pieces[i].text;
    depth += is_mark(piece, '(') ? 1 : is_mark(piece, ')') ? -1 : 0;
    // One count serves all nesting: ((1, 2), (3, 4)) runs 1, 2, 1, 2, 1, 0 and yields the values
    // 1, 2, 3, 4.
    if (depth == 0) {
      table.name = std::string(pieces[colon - 1].text);
      table.line = pieces[colon - 1].line;
      return i + 1;
    }
    if (!is_mark(piece, '(') && !is_mark(piece, ')') && !is_mark(piece, ',')) {
      table.values.emplace_back(piece);
    }
  }
  return pieces.size();
}

std::vector<Table> pascal_tables(std::string_view text, bool arrays_only) {
  std::vector<Piece> pieces = pieces_of(text);
  std::vector<Table> tables;
  // Starts at 1 because table_at takes the name from the piece before the colon.
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    Table table;
    if (!is_mark(pieces[i].text, ':') || is_mark(pieces[i - 1].text, ',')) {
      continue;
    }
    if (std::optional<std::size_t> after = table_at(pieces, i, arrays_only, table)) {
      if (!table.name.empty()) {
        tables.push_back(std::move(table));
      }
      // The loop's ++i makes up for the 1, so the search goes on just past the closing
      // parenthesis; after an unclosed list it stops.
      i = *after - 1;
    }
  }
  return tables;
}

// Nothing added here may hold a closing brace, which would end the Pascal comment early. Elements
// 0 and 1 of the _cursor array are the hot spot, so the masks start at element 2.
std::string comment_of(const Shape& shape, const std::string& id, bool driver) {
  std::string text = "{ " + id +
                     ": a mouse cursor for the define-graphics-cursor service (INT 33h,\n"
                     "  AX = 0009h, BX = " +
                     id + "_HOT_X, CX = " + id + "_HOT_Y, ES:DX = " +
                     (driver ? "Ofs(" + id + "_masks)" : "Ofs(" + id + "_cursor[2])") + ").\n  " +
                     hot_spot_sentence(shape) + "\n\n";
  for (const std::string& line : picture_lines(shape)) {
    text += "  " + line + "\n";
  }
  return text + "}\n";
}

}  // namespace

// Stricter than read_pascal: arrow: TMasks = (...) can be read, but is not recognised, since its
// type lacks the word array.
bool looks_like_pascal(std::span<const std::uint8_t> bytes) {
  return !pascal_tables(without_pascal_comments(as_text(bytes)), true).empty();
}

std::string write_pascal(const Shape& shape, std::string_view name, SourceLayout layout) {
  std::string id(name);
  bool driver = layout == SourceLayout::driver;
  std::vector<std::uint16_t> words = layout_words(shape, layout);
  std::size_t masks = screen_mask_start(layout);
  std::string text = comment_of(shape, id, driver) + "const\n";
  text += "  " + id + "_HOT_X = " + std::to_string(shape.hot_spot.x) + ";\n";
  text += "  " + id + "_HOT_Y = " + std::to_string(shape.hot_spot.y) + ";\n";
  // The bounds are fixed text and must agree with the number of words layout_words gives for the
  // layout.
  text += "  " + id +
          (driver ? "_masks: array[0..31] of word = (\n" : "_cursor: array[0..33] of word = (\n");
  if (!driver) {
    text += "    { hot spot x, y }\n    " + hex_word(words[0], NumberSpelling::pascal) + ", " +
            hex_word(words[1], NumberSpelling::pascal) + ",\n";
  }
  for (std::size_t i = masks; i < words.size(); ++i) {
    if (i == masks || i == masks + side) {
      text += i == masks ? "    { screen mask, row 1 first }\n" : "    { cursor mask }\n";
    }
    // Rows count from the first mask word, not from word 0: with masks at 2, word 2 opens a row
    // and word 9 ends it.
    text += (i - masks) % words_per_line == 0 ? "    " : " ";
    text += hex_word(words.at(i), NumberSpelling::pascal) + (i + 1 < words.size() ? "," : ");");
    text += (i - masks + 1) % words_per_line == 0 ? "\n" : "";
  }
  return text;
}

Reading read_pascal(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  // table_at keeps every piece but parentheses and commas as a value, so the words of a comment
  // inside the list, such as the writer's own { hot spot x, y }, must be gone first.
  std::string text = without_pascal_comments(as_text(bytes));
  return cursor_from_tables(
      pascal_tables(text, false), hot_spot_numbers(text),
      {"the typed constant", "holds", "no typed constant ( ... ) of 32 words"}, options);
}

}  // namespace cursor
