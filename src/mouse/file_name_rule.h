#pragma once

#include <string_view>

namespace qvmouse {

inline constexpr std::string_view bad_file_name_message =
    "A FILE NAME IS 1 TO 8 LETTERS OR DIGITS, WITHOUT .M";

// A cursor file's name as the user types it, without ".M": 1 to 8 characters DOS allows in a
// name (letters, digits, bytes above 127 and ! # $ % & ' ( ) - @ ^ _ ` { } ~), and not the name
// of a DOS device (CON, NUL, AUX, PRN, COM1 to COM4, LPT1 to LPT3, CLOCK$), whatever its case.
bool is_cursor_file_name(std::string_view name);

}  // namespace qvmouse
