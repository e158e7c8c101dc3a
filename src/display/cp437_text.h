#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace display {

// How a library file's bytes stand for characters. The whole file decides: a file that is
// valid UTF-8 throughout is UTF-8, any other file is code page 437 bytes.
enum class LibraryEncoding : std::uint8_t { utf8, code_page_437 };

LibraryEncoding encoding_of(std::string_view text);

// A library text in code page 437. From UTF-8, each character becomes the code page 437 byte
// that shows it, and a character the page cannot show gives nothing; code page 437 text is
// taken as it stands.
[[nodiscard]] std::optional<std::string> library_text_to_cp437(std::string_view text,
                                                               LibraryEncoding encoding);

}  // namespace display
