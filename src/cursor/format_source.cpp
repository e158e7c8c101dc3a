// C source for a DOS program: the words of the define-graphics-cursor service as an array,
// with the hot spot as named values. Read: any array initialiser of the file, of words
// (unsigned short, unsigned int, uint16_t, WORD, ...) or of bytes (unsigned char, uint8_t,
// BYTE, ...), little-endian.
#include "cursor/dos_tables.h"
#include "cursor/formats.h"
#include "cursor/source_writing.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

// Must divide the 16 words of a mask evenly: write_assembler fills whole lines without checking
// for the end, and both writers begin the cursor mask on a new line.
constexpr std::size_t words_per_line = 8;

bool is_byte_type(std::string_view piece) {
  for (std::string_view type : {"char", "uint8_t", "int8_t", "byte", "uchar", "u8", "uint8"}) {
    if (same_word(piece, type)) {
      return true;
    }
  }
  return false;
}

// C writes octal with a leading 0 (0177777), which other languages read as decimal.
std::string c_octal_as_basic(std::string_view piece) {
  std::string_view digits = piece.starts_with('-') ? piece.substr(1) : piece;
  bool octal = digits.size() > 1 && digits[0] == '0' &&
               digits.find_first_not_of("01234567") == std::string_view::npos;
  if (!octal) {
    return std::string(piece);
  }
  return (piece.starts_with('-') ? "-&O" : "&O") + std::string(digits.substr(1));
}

// The declaration before an initialiser: back to the end of the last statement.
void describe(std::span<const Piece> pieces, std::size_t equals, Table& table) {
  std::size_t start = equals;
  while (start > 0 && !is_mark(pieces[start - 1].text, ';') &&
         !is_mark(pieces[start - 1].text, '{') && !is_mark(pieces[start - 1].text, '}')) {
    --start;
  }
  table.line = pieces[equals].line;
  for (std::size_t i = start; i < equals; ++i) {
    table.element = is_byte_type(pieces[i].text) ? Element::byte : table.element;
    bool named = i + 1 < equals && is_mark(pieces[i + 1].text, '[');
    bool last = i + 1 == equals && table.name.empty() && !is_mark(pieces[i].text, ']');
    if (table.name.empty() && (named || last)) {
      table.name = std::string(pieces[i].text);
      table.line = pieces[i].line;
    }
  }
  if (table.name.empty()) {
    table.name = "line " + std::to_string(table.line);
  }
}

// The values of the braces that open at `open`, nested braces flattened; the place after the
// closing brace, or nothing when it never closes.
std::optional<std::size_t> values_of(std::span<const Piece> pieces, std::size_t open,
                                     Table& table) {
  int depth = 0;
  for (std::size_t i = open; i < pieces.size(); ++i) {
    std::string_view piece = pieces[i].text;
    depth += is_mark(piece, '{') ? 1 : is_mark(piece, '}') ? -1 : 0;
    if (depth == 0) {
      return i + 1;
    }
    if (!is_mark(piece, '{') && !is_mark(piece, '}') && !is_mark(piece, ',')) {
      table.values.push_back(c_octal_as_basic(piece));
    }
  }
  return std::nullopt;
}

// Every initialiser in braces after `=` (or after `]`, or at the very start).
std::vector<Table> c_tables(std::string_view text) {
  std::vector<Piece> pieces = pieces_of(text);
  std::vector<Table> tables;
  std::size_t i = 0;
  while (i < pieces.size()) {
    bool opens = is_mark(pieces[i].text, '{') &&
                 (i == 0 || is_mark(pieces[i - 1].text, '=') || is_mark(pieces[i - 1].text, ']'));
    if (!opens) {
      ++i;
      continue;
    }
    Table table;
    describe(pieces, i == 0 ? 0 : i - 1, table);
    table.line = i == 0 ? pieces[0].line : table.line;
    std::optional<std::size_t> after = values_of(pieces, i, table);
    if (!after) {
      break;
    }
    tables.push_back(std::move(table));
    i = *after;
  }
  return tables;
}

std::string comment_of(const Shape& shape, const std::string& id, SourceLayout layout) {
  bool driver = layout == SourceLayout::driver;
  std::string text = "/* " + id +
                     ": a mouse cursor for the define-graphics-cursor service (INT 33h,\n"
                     "   AX = 0009h, BX = " +
                     id + "_HOT_X, CX = " + id + "_HOT_Y, ES:DX = " + id +
                     (driver ? "_masks" : "_cursor + 2") + ").\n   " + hot_spot_sentence(shape) +
                     "\n\n";
  for (const std::string& line : picture_lines(shape)) {
    text += "   " + line + "\n";
  }
  return text + "*/\n";
}

}  // namespace

bool looks_like_c_source(std::span<const std::uint8_t> bytes) {
  return without_c_comments(as_text(bytes)).find('{') != std::string::npos &&
         !looks_like_pascal(bytes);
}

std::string write_c_source(const Shape& shape, std::string_view name, SourceLayout layout) {
  std::string id(name);
  bool driver = layout == SourceLayout::driver;
  std::vector<std::uint16_t> words = layout_words(shape, layout);
  std::size_t masks = screen_mask_start(layout);
  std::string text = comment_of(shape, id, layout);
  text += "#define " + id + "_HOT_X (" + std::to_string(shape.hot_spot.x) + ")\n";
  text += "#define " + id + "_HOT_Y (" + std::to_string(shape.hot_spot.y) + ")\n\n";
  text += "static const unsigned short " + id + (driver ? "_masks[32]" : "_cursor[34]") + " = {\n";
  if (!driver) {
    text += "    /* hot spot x, y */\n    " + hex_word(words[0], NumberSpelling::c) + ", " +
            hex_word(words[1], NumberSpelling::c) + ",\n";
  }
  for (std::size_t i = masks; i < words.size(); ++i) {
    if (i == masks || i == masks + side) {
      text += i == masks ? "    /* screen mask, row 1 first */\n" : "    /* cursor mask */\n";
    }
    text += (i - masks) % words_per_line == 0 ? "    " : " ";
    text += hex_word(words.at(i), NumberSpelling::c) + (i + 1 < words.size() ? "," : "");
    text += (i - masks + 1) % words_per_line == 0 ? "\n" : "";
  }
  text += "};\n";
  return text;
}

Reading read_c_source(std::span<const std::uint8_t> bytes, const ReadOptions& options) {
  std::string text = without_c_comments(as_text(bytes));
  return cursor_from_tables(c_tables(text), hot_spot_numbers(text),
                            {"the array", "holds", "no array { ... } of 32 or 34 words"}, options);
}

}  // namespace cursor
