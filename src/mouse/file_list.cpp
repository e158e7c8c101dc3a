#include "mouse/utility.h"

// Stand-ins until the file list is built.
namespace qvmouse {
void Utility::choose_cursor_file() {}
void Utility::build_file_list() {}
void Utility::list_dialog() {}
void Utility::fill_list_window() {}
void Utility::list_beep() {}
}  // namespace qvmouse
