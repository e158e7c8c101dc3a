#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/form_library.h"

namespace display {

// A library text without the UTF-8 byte-order mark an editor may put in front of it.
std::string_view without_byte_order_mark(std::string_view text);
// The lines of a library text; a line ends with CR LF, LF or CR alone, and the end of the last
// line opens no line of its own.
std::vector<std::string_view> library_lines(std::string_view text);

// The words of a library line: runs of non-blank characters, or a text in double quotes.
std::vector<std::string> words_of(std::string_view line);
// A directive word in upper case.
std::string keyword(std::string_view word);
std::optional<FieldKind> kind_of(std::string_view word);
// The fault when two fields of the form share a cell; empty when none do.
[[nodiscard]] std::string check_overlaps(const FormLayout& form);

}  // namespace display
