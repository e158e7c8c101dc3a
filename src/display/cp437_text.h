#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace display {

// A library line in code page 437. UTF-8 sequences become the code page 437 byte that shows the
// same character; a byte that is not part of a valid UTF-8 sequence is taken as it stands, so a
// library written in code page 437 reads too. A character code page 437 cannot show gives
// nothing.
std::optional<std::string> library_text_to_cp437(std::string_view utf8);

}  // namespace display
