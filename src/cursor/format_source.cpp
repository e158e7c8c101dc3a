// Source for a DOS program: the 34 words of the define-graphics-cursor service (hot spot x and
// y, the screen mask, the cursor mask), as a C array or as assembler dw lines, with the hot
// spot also given as named values.
#include <cstdint>

#include "cursor/formats.h"
#include "cursor/record.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

// Must divide the 16 words of a mask evenly: write_assembler fills whole lines without checking
// for the end, and both writers begin the cursor mask on a new line.
constexpr std::size_t words_per_line = 8;

// Always four digits, highest first: 0xFF00 gives "0xFF00" for C and "0FF00h" for the assembler.
// The leading 0 is needed there because a number starting with a letter would be taken for a name.
std::string hex_word(std::uint16_t word, bool assembler) {
  static constexpr const char* digits = "0123456789ABCDEF";
  std::string text = assembler ? "0" : "0x";
  for (int shift = 12; shift >= 0; shift -= 4) {
    text += digits[(word >> static_cast<unsigned>(shift)) & 0xFU];
  }
  return assembler ? text + "h" : text;
}

std::string hot_spot_words(const Shape& shape) {
  return "Hot spot: " + hot_spot_text(shape.hot_spot) + ".";
}

// The 34 words from the numbers of a text (`where` they stand, and its verb, for messages);
// an error names the first one that is not a word.
std::string words_from(const std::vector<std::string_view>& tokens, std::string_view where,
                       std::string_view hold, Reading& reading) {
  // With the count settled here, the index below cannot run past the array.
  if (tokens.size() != record_words) {
    return std::string(where) + " " + std::string(hold) + " " + std::to_string(tokens.size()) +
           " words; a cursor is 34";
  }
  std::array<std::uint16_t, record_words> words{};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    auto value = number_of(tokens[i]);
    // Signed and unsigned spellings are both allowed, so -1 and 65535 give the same word, 0xFFFF.
    // This lets a negative hot spot be written either way.
    if (!value || *value < INT16_MIN || *value > 0xFFFF) {
      return "garbled word " + quoted(tokens[i]) + " in " + std::string(where);
    }
    words.at(i) = static_cast<std::uint16_t>(*value);
  }
  // Reached only when every word was good; an error leaves the shape as it was.
  reading.shape = shape_from_words(words);
  return {};
}

}  // namespace

// Asks only for an opening brace outside comments. A file with the wrong contents still counts as
// C source, and read_c_source then says what is wrong with it.
bool looks_like_c_source(std::span<const std::uint8_t> bytes) {
  return without_c_comments(as_text(bytes)).find('{') != std::string::npos;
}

bool looks_like_assembler(std::span<const std::uint8_t> bytes) {
  std::string text = without_semicolon_comments(as_text(bytes));
  // Compares whole tokens, so a name that merely contains "dw" does not count, nor does the mixed
  // spelling "Dw".
  for (std::string_view token : tokens_of(text)) {
    if (token == "dw" || token == "DW") {
      return true;
    }
  }
  return false;
}

// The name goes unchanged into the macro and array names, so it must be a valid C identifier. The
// array starts with the hot spot, which is why the masks begin at element 2.
std::string write_c_source(const Shape& shape, std::string_view name) {
  std::string id(name);
  auto words = record_words_of(shape);
  std::string text = "/* " + id +
                     ": a mouse cursor for the define-graphics-cursor service (INT 33h,\n"
                     "   AX = 0009h, BX = hot spot x, CX = hot spot y, ES:DX = " +
                     id + "_cursor + 2).\n   " + hot_spot_words(shape) + " */\n";
  // The parentheses keep a negative hot spot one operand wherever the macro is used.
  text += "#define " + id + "_HOT_X (" + std::to_string(shape.hot_spot.x) + ")\n";
  text += "#define " + id + "_HOT_Y (" + std::to_string(shape.hot_spot.y) + ")\n\n";
  text += "static const unsigned short " + id + "_cursor[34] = {\n";
  text += "    /* hot spot x, y */\n    " + hex_word(words[0], false) + ", " +
          hex_word(words[1], false) + ",\n";
  for (std::size_t i = 2; i < words.size(); ++i) {
    // Words 2 to 17 are the screen mask and 18 to 33 the cursor mask.
    if (i == 2 || i == 2 + side) {
      text += i == 2 ? "    /* screen mask, row 1 first */\n" : "    /* cursor mask */\n";
    }
    // Counted from the first mask word: i = 2 opens a line and i = 9 ends it. The last word, i =
    // 33, ends a line too, so the closing brace stands on its own.
    text += (i - 2) % words_per_line == 0 ? "    " : " ";
    text += hex_word(words.at(i), false) + (i + 1 < words.size() ? "," : "");
    text += (i - 1) % words_per_line == 0 ? "\n" : "";
  }
  text += "};\n";
  return text;
}

Reading read_c_source(std::span<const std::uint8_t> bytes, const ReadOptions& /*options*/) {
  Reading reading;
  std::string text = without_c_comments(as_text(bytes));
  std::size_t open = text.find('{');
  // Without an opening brace `close` becomes npos as well, so the one test below covers both. Only
  // the first pair of braces is read.
  std::size_t close = open == std::string::npos ? open : text.find('}', open);
  if (close == std::string::npos) {
    reading.error = "no array { ... } of 34 words";
    return reading;
  }
  // The tokens are views into the temporary string from substr, which lives until this whole
  // statement ends. Splitting the call over two statements would leave them dangling.
  reading.error =
      words_from(tokens_of(text.substr(open + 1, close - open - 1)), "the array", "holds", reading);
  return reading;
}

// The masks get a label of their own, so ES:DX needs no offset here, unlike in the C form.
std::string write_assembler(const Shape& shape, std::string_view name) {
  std::string id(name);
  auto words = record_words_of(shape);
  std::string text = "; " + id +
                     ": a mouse cursor for the define-graphics-cursor service\n"
                     "; (INT 33h, AX = 0009h, BX = hot spot x, CX = hot spot y, ES:DX = " +
                     id + "_MASKS).\n; " + hot_spot_words(shape) + "\n";
  text += id + "_HOT_X equ " + std::to_string(shape.hot_spot.x) + "\n";
  text += id + "_HOT_Y equ " + std::to_string(shape.hot_spot.y) + "\n";
  text += id + "_CURSOR dw " + hex_word(words[0], true) + ", " + hex_word(words[1], true) +
          "  ; hot spot x, y\n";
  text += id + "_MASKS";
  // Four lines of eight words follow; only the first shares its line with the label.
  for (std::size_t i = 2; i < words.size(); i += words_per_line) {
    text += " dw ";
    for (std::size_t j = i; j < i + words_per_line; ++j) {
      text += hex_word(words.at(j), true) + (j + 1 < i + words_per_line ? ", " : "");
    }
    text += i == 2 ? "  ; screen mask, row 1 first\n" : i == 2 + side ? "  ; cursor mask\n" : "\n";
  }
  return text;
}

Reading read_assembler(std::span<const std::uint8_t> bytes, const ReadOptions& /*options*/) {
  Reading reading;
  std::string text = without_semicolon_comments(as_text(bytes));
  // These are views into `text`, which must stay unchanged until words_from has run.
  std::vector<std::string_view> values;
  for (std::string_view line : lines_of(text)) {
    auto tokens = tokens_of(line);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i] == "dw" || tokens[i] == "DW") {
        // Everything before the dw, such as a label, is skipped, and equ lines add nothing. The
        // output of write_assembler gives 2 + 4 * 8 = 34 values.
        values.insert(values.end(), tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                      tokens.end());
        break;
      }
    }
  }
  reading.error = words_from(values, "the dw lines", "hold", reading);
  return reading;
}

}  // namespace cursor
