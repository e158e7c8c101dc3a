#include "mouse/utility.h"

// Stand-ins until the file list is built.
namespace qvmouse {
void Utility::fcb_find_first(std::span<std::uint8_t>, std::span<std::uint8_t>) {}
void Utility::fcb_find_next(std::span<std::uint8_t>, std::span<std::uint8_t>) {}
}  // namespace qvmouse
