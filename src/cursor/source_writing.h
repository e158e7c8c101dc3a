#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cursor/formats.h"

namespace cursor {

// What the DOS source writers share: the words in the layout asked for, the numbers in each
// language's spelling, and the picture for a comment.

enum class NumberSpelling { c, assembler, pascal, basic };

// 0x3FFF, 03FFFh, $3FFF, &H3FFF.
std::string hex_word(std::uint16_t word, NumberSpelling spelling);

// record: the 34 words (hot spot x and y, the screen mask, the cursor mask); driver: the 32
// mask words.
std::vector<std::uint16_t> layout_words(const Shape& shape, SourceLayout layout);

// Where the screen mask and the cursor mask begin among layout_words.
std::size_t screen_mask_start(SourceLayout layout);

// The picture of `show` (its column ruler and 16 rows, no colour), a line each.
std::vector<std::string> picture_lines(const Shape& shape);

// "Hot spot: column 3, row 5 (x 2, y 4)."
std::string hot_spot_sentence(const Shape& shape);

}  // namespace cursor
