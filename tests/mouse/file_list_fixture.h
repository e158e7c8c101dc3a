#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "pc/dos/dos.h"

#include "utility_fixture.h"

namespace file_list_testing {

// "F01", "F02", ... (or "N001", ... past 99): names whose order is their number's.
inline std::string numbered_name(int number, int count) {
  const std::size_t width = count > 99 ? 3 : 2;
  std::string digits = std::to_string(number);
  digits.insert(0, width > digits.size() ? width - digits.size() : 0, '0');
  return (count > 99 ? "N" : "F") + digits;
}

inline char dos_upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// An 8-character list entry.
inline std::string entry(std::string name) {
  name.resize(8, ' ');
  return name;
}

// Writes one small cursor file per name into `folder` ("" is the drive's root) of drive C:.
inline void write_cursor_files(testing_support::HeadlessPc& pc, const std::string& folder,
                               const std::vector<std::string>& host_names) {
  const std::string prefix = folder.empty() ? folder : folder + '/';
  for (const std::string& name : host_names) {
    pc.drive_c.write_text(prefix + name, "x");
  }
}

inline std::vector<std::string> numbered_files(int count) {
  std::vector<std::string> names;
  for (int number = 1; number <= count; ++number) {
    names.push_back(numbered_name(number, count) + ".M");
  }
  return names;
}

// The *.M names of drive C's current directory in the order the DOS search returns them, as a
// program sees them.
inline std::vector<std::string> dos_order(pc::Dos& dos) {
  std::array<std::uint8_t, pc::fcb_size> block{};
  block[0] = 3;
  std::fill(block.begin() + 1, block.begin() + 9, '?');
  block[9] = 'M';
  block[10] = ' ';
  block[11] = ' ';
  std::vector<std::string> names;
  std::array<std::uint8_t, 33> area{};
  dos.set_disk_transfer_address(area);
  for (std::uint8_t status = dos.find_first_fcb(block); status == 0;
       status = dos.find_next_fcb(block)) {
    std::string name(area.begin() + 1, area.begin() + 9);
    names.push_back(name.substr(0, name.find(' ')));
  }
  dos.set_disk_transfer_address({});
  return names;
}

// The *.M names of a host folder in the order the host lists them (upper case, no extension).
inline std::vector<std::string> host_order(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& item : std::filesystem::directory_iterator(folder)) {
    std::string name = item.path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), dos_upper);
    if (name.size() > 2 && name.ends_with(".M")) {
      names.push_back(name.substr(0, name.size() - 2));
    }
  }
  return names;
}

// Ten names that this kind of host folder does not list in name order.
inline const std::vector<std::string>& unordered_names() {
  static const std::vector<std::string> names = {"ZETA",  "ALPHA", "BETA",  "OMEGA", "DELTA",
                                                 "KAPPA", "GAMMA", "SIGMA", "IOTA",  "THETA"};
  return names;
}

}  // namespace file_list_testing
