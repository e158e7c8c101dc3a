#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"

namespace cursor {

// The tables that DOS programs keep their cursors in, as the source of each language holds
// them: C arrays, assembler dw/db lines, Pascal typed constants, BASIC DATA lines. A reader
// finds the tables of its language; the rest (which table is a cursor, in which layout, with
// which hot spot) is the same for all of them.

enum class Element { word, byte };

// The sizes of the tables: one mask, both masks as words, both masks as bytes.
inline constexpr std::size_t words_of_one_mask = 16;
inline constexpr std::size_t words_of_masks = 32;
inline constexpr std::size_t bytes_of_masks = 64;

struct Table {
  std::string name;  // the array's or label's name; "line N" where it has none
  int line = 0;      // where it starts, from 1
  Element element = Element::word;
  std::vector<std::string> values;  // as written
};

// A named value of the file that may be a hot spot: NAME_HOT_X 3, ARROWHOTY% = 4, ...
struct NamedNumber {
  std::string name;
  std::int64_t value = 0;
};

// How the language names its tables in messages: "the array" / "holds", "the dw lines" / "hold".
struct TableWords {
  std::string_view table;
  std::string_view hold;
  std::string_view none;  // the error when the file has no table at all
};

// The cursor in the tables: a table of 34 words (hot spot first) or 68 bytes, one of 32 words
// (the masks alone) or 64 bytes, or two tables of 16 words (the screen mask, then the cursor
// mask). Several cursors need --index. Without a hot spot in the table, the one the file names
// (NAME_HOT_X and NAME_HOT_Y), else column 1, row 1 with `has_hot_spot` false.
Reading cursor_from_tables(const std::vector<Table>& tables,
                           const std::vector<NamedNumber>& numbers, const TableWords& words,
                           const ReadOptions& options);

// A number as DOS source writes it: decimal, 0x.., ..h, $.., &H.., &O.., &B.., 0b.., ..b and
// ..y binary, with an optional sign and C's U and L suffixes.
std::optional<std::int64_t> source_number(std::string_view token);

// The pieces of a text: runs of characters between blanks and these marks, each mark a piece
// of its own: , ; : = ( ) [ ] { }
struct Piece {
  std::string_view text;
  int line = 0;
};
std::vector<Piece> pieces_of(std::string_view text);
bool is_mark(std::string_view piece, char mark);
bool same_word(std::string_view a, std::string_view b);  // case ignored

// Every line's name that ends in HOT_X, HOTX, HOT_Y, ... followed by a number on its line.
std::vector<NamedNumber> hot_spot_numbers(std::string_view text);

}  // namespace cursor
