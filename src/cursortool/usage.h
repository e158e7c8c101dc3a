#pragma once

#include <string>

namespace cursortool {

// The text of --help, its list of formats made from the format table.
std::string usage_text();

// The manual page's list of formats, made from the format table: the lines that stand between
// manual_formats_begin and manual_formats_end in man/qvcursor.1.
std::string manual_formats();
inline constexpr const char* manual_formats_begin =
    ".\\\" The formats, made from the format table:";
inline constexpr const char* manual_formats_end = ".\\\" End of the formats.";

}  // namespace cursortool
