#include "mouse/utility.h"

// Stand-ins until the cursor file is built.
namespace qvmouse {
void Utility::load_cursor_file() {}
void Utility::build_cursor_record(std::int16_t, std::int16_t) {}
void Utility::save_cursor_file() {}
}  // namespace qvmouse
