#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string_view>

// The 32-byte directory entry that DOS hands out by its file-control-block search.
namespace pc::dos_rules {

inline constexpr std::size_t directory_entry_size = 32;
inline constexpr std::uint8_t attribute_read_only = 0x01;
inline constexpr std::uint8_t attribute_archive = 0x20;

using DirectoryEntry = std::array<std::uint8_t, directory_entry_size>;

// Name blank-filled (8 + 3) at 0, attribute at 11, time at 22, date at 24, size at 28, all
// little-endian. Times before 1980 read as 1 January 1980; sizes beyond 32 bits as the largest.
DirectoryEntry directory_entry(std::string_view canonical_name, std::uint8_t attribute,
                               std::time_t modified, std::uint64_t size_bytes);

// The packed DOS time (hours, minutes, seconds / 2) and date (years since 1980, month, day).
std::uint16_t dos_time(const std::tm& local);
std::uint16_t dos_date(const std::tm& local);

}  // namespace pc::dos_rules
