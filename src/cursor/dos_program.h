#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace cursor {

// The DOS test program (src/cursor/dos/cursor_test.asm): a .COM file that installs the cursor
// record it holds at a fixed offset with the mouse driver's services and shows it in each
// screen mode. It begins with a short jump over its name and the record.
inline constexpr std::string_view dos_program_magic{"\xEB\x4CQVCURSOR", 10};
inline constexpr std::size_t dos_program_record_offset = 10;

// The program as the build assembled it, with a default record.
std::span<const std::uint8_t> dos_test_program();

}  // namespace cursor
