#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "mouse/utility.h"

namespace qvmouse {

// Each listed name is the 8-character name field of its directory entry, blank-filled.
inline constexpr std::size_t list_entry_length = 8;
inline constexpr std::int16_t list_capacity = 216;
inline constexpr std::int16_t list_window_rows = 10;

// Entry `entry` (from 1) of the file list, 8 characters; empty when no entry has that number.
inline std::string list_entry(const UtilityState& state, int entry) {
  if (entry < 1 || entry > state.list_count) {
    return {};
  }
  const std::size_t start = static_cast<std::size_t>(entry - 1) * list_entry_length;
  if (start + list_entry_length > state.file_list.size()) {
    return {};
  }
  return state.file_list.substr(start, list_entry_length);
}

}  // namespace qvmouse
