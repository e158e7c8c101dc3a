#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "pc/dos/dos.h"
#include "support/temp_folder.h"

namespace dos_testing {

// Drive C: is the folder DRIVE inside a temporary folder, so that the folder around it holds
// files with valid DOS names that no DOS path may reach.
class DosDrive : public ::testing::Test {
 protected:
  DosDrive() : drive_folder(around.make_folder("DRIVE")) {
    around.write_text("SECRET.M", "outside");
    around.make_folder("OTHER");
    EXPECT_EQ(dos.map_drive('C', drive_folder), 0);
    dos.set_current_drive('C');
  }

  std::filesystem::path in_drive(const std::string& relative) const {
    return drive_folder / relative;
  }
  void write(const std::string& relative, const std::string& text) {
    around.write_text("DRIVE/" + relative, text);
  }
  std::string read(const std::string& relative) const {
    const std::vector<std::uint8_t> bytes = around.read("DRIVE/" + relative);
    return {bytes.begin(), bytes.end()};
  }
  void folder(const std::string& relative) { around.make_folder("DRIVE/" + relative); }
  void link(const std::string& relative, const std::filesystem::path& target) {
    std::filesystem::create_symlink(target, in_drive(relative));
  }
  static void set_mode(const std::filesystem::path& path, mode_t mode) {
    ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
  }

  testing_support::TempFolder around;
  std::filesystem::path drive_folder;
  pc::Dos dos;
};

}  // namespace dos_testing
