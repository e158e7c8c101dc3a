/*
 * Packs a file's name, attribute, modification time and size into the 32 bytes of a DOS directory
 * entry. The entry starts as zeros and each field is stored at its fixed offset, numbers through
 * the little-endian writers. Bytes that no field covers stay 0. The time and date packers take
 * local calendar time and can also be called alone.
 */
#include "pc/dos/directory_entry.h"

#include <algorithm>
#include <limits>

#include "pc/dos/dos_names.h"

namespace pc::dos_rules {
namespace {

constexpr std::size_t attribute_offset = 11;
constexpr std::size_t time_offset = 22;
constexpr std::size_t date_offset = 24;
constexpr std::size_t size_offset = 28;
constexpr int first_dos_year = 1980;
constexpr int last_dos_year = 2107;

void put_word(DirectoryEntry& entry, std::size_t offset, std::uint16_t value) {
  entry[offset] = static_cast<std::uint8_t>(value & 0xFFU);
  entry[offset + 1] = static_cast<std::uint8_t>(value >> 8U);
}

void put_long(DirectoryEntry& entry, std::size_t offset, std::uint32_t value) {
  put_word(entry, offset, static_cast<std::uint16_t>(value & 0xFFFFU));
  put_word(entry, offset + 2, static_cast<std::uint16_t>(value >> 16U));
}

}  // namespace

std::uint16_t dos_time(const std::tm& local) {
  const auto hours = static_cast<unsigned>(local.tm_hour);
  const auto minutes = static_cast<unsigned>(local.tm_min);
  // A leap second (60) is held to 59, so the field never passes 29.
  const auto half_seconds = static_cast<unsigned>(std::min(local.tm_sec, 59) / 2);
  // 13:45:30 packs as 13 << 11, 45 << 5 and 15, which is 0x6DAF.
  return static_cast<std::uint16_t>((hours << 11U) | (minutes << 5U) | half_seconds);
}

std::uint16_t dos_date(const std::tm& local) {
  const int year = local.tm_year + 1900;
  if (year < first_dos_year) {
    // Year 0, month 1, day 1: the earliest date the format can hold.
    return static_cast<std::uint16_t>((1U << 5U) | 1U);
  }
  // The cap keeps the year within its seven bits (2107 gives 127); a later year keeps its own
  // month and day.
  const auto years = static_cast<unsigned>(std::min(year, last_dos_year) - first_dos_year);
  const auto month = static_cast<unsigned>(local.tm_mon + 1);
  const auto day = static_cast<unsigned>(local.tm_mday);
  return static_cast<std::uint16_t>((years << 9U) | (month << 5U) | day);
}

DirectoryEntry directory_entry(std::string_view canonical_name, std::uint8_t attribute,
                               std::time_t modified, std::uint64_t size_bytes) {
  DirectoryEntry entry{};
  const FcbName name = to_fcb_name(canonical_name);
  std::copy(name.base.begin(), name.base.end(), entry.begin());
  std::copy(name.extension.begin(), name.extension.end(), entry.begin() + base_length);
  entry[attribute_offset] = attribute;
  std::tm local{};
  // If the time cannot be converted, both fields stay 0.
  if (::localtime_r(&modified, &local) != nullptr) {
    const bool before_dos = local.tm_year + 1900 < first_dos_year;
    // The time is cleared along with the clamped date, so an older file reads as midnight on the
    // first day.
    put_word(entry, time_offset, before_dos ? 0 : dos_time(local));
    put_word(entry, date_offset, dos_date(local));
  }
  constexpr std::uint64_t largest = std::numeric_limits<std::uint32_t>::max();
  put_long(entry, size_offset, static_cast<std::uint32_t>(std::min(size_bytes, largest)));
  return entry;
}

}  // namespace pc::dos_rules
