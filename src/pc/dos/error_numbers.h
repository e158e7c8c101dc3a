#pragma once

#include <cassert>

// Run-time error numbers, as a DOS program of this family gets them. Platform
// operations return one of these (0 for success); they never throw.
namespace pc::error {
inline constexpr int none = 0;
inline constexpr int illegal_function_call = 5;
inline constexpr int overflow = 6;
inline constexpr int bad_file_number = 52;
inline constexpr int file_not_found = 53;
inline constexpr int bad_file_mode = 54;
inline constexpr int file_already_open = 55;
inline constexpr int device_io_error = 57;
inline constexpr int disk_full = 61;
inline constexpr int bad_record_number = 63;
inline constexpr int bad_file_name = 64;
inline constexpr int too_many_files = 67;
inline constexpr int device_unavailable = 68;
inline constexpr int permission_denied = 70;
inline constexpr int disk_not_ready = 71;
inline constexpr int path_file_access_error = 75;
inline constexpr int path_not_found = 76;
}  // namespace pc::error

namespace pc {

// Takes the error number of an operation that cannot fail where it is called, with a comment
// that says why (a screen mode every adapter has, a cell inside the screen). A debug build
// stops when it failed after all.
inline void cannot_fail([[maybe_unused]] int error_number) {
  assert(error_number == error::none);
}

}  // namespace pc
