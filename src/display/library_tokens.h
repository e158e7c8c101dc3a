#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/form_library.h"

namespace display {

// The words of a library line: runs of non-blank characters, or a text in double quotes.
std::vector<std::string> words_of(std::string_view line);
// A directive word in upper case.
std::string keyword(std::string_view word);
std::optional<FieldKind> kind_of(std::string_view word);
// Fails (with the message in `error`) when two fields of the form share a cell.
bool check_overlaps(const FormSpec& form, std::string& error);

}  // namespace display
