#pragma once

#include <string>
#include <vector>

#include "utility_fixture.h"

namespace file_list_testing {

// "F01", "F02", ... (or "N001", ... past 99): names whose order is their number's.
inline std::string numbered_name(int number, int count) {
  const std::size_t width = count > 99 ? 3 : 2;
  std::string digits = std::to_string(number);
  digits.insert(0, width > digits.size() ? width - digits.size() : 0, '0');
  return (count > 99 ? "N" : "F") + digits;
}

// An 8-character list entry.
inline std::string entry(std::string name) {
  name.resize(8, ' ');
  return name;
}

// Writes one small cursor file per name into `folder` ("" is the drive's root) of drive C:.
inline void write_cursor_files(testing_support::HeadlessPc& pc, const std::string& folder,
                               const std::vector<std::string>& host_names) {
  for (const std::string& name : host_names) {
    pc.drive_c.write_text(folder.empty() ? name : folder + "/" + name, "x");
  }
}

inline std::vector<std::string> numbered_files(int count) {
  std::vector<std::string> names;
  for (int number = 1; number <= count; ++number) {
    names.push_back(numbered_name(number, count) + ".M");
  }
  return names;
}

}  // namespace file_list_testing
