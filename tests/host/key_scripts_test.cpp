/*
 * Loads key files through host::load_key_scripts and checks the size limit from both sides and the
 * message for a file that cannot be read.
 */
#include "host/key_scripts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/temp_folder.h"

namespace {

text::Parsed<std::vector<pc::ScriptStep>> load_file(const std::string& file) {
  return host::load_key_scripts({host::KeySource{true, file}});
}

// A key file is read no further than one byte past 1 MiB, so an endless one ends at once.
TEST(KeyFiles, LargerThanTheLimitAreRefusedUnread) {
  // This device never ends, so getting an answer at all shows that reading stops at the limit.
  const auto endless = load_file("/dev/zero");
  ASSERT_FALSE(endless.ok());
  EXPECT_EQ(endless.error, "the key file '/dev/zero' is larger than 1 MiB");

  testing_support::TempFolder folder;
  const std::string just = (folder.path() / "just.keys").string();
  const std::string over = (folder.path() / "over.keys").string();
  // Three bytes fewer leave room for RET, making exactly 1 MiB; the other file has 3 bytes too
  // many. The spaces yield no steps, so one remains.
  std::ofstream(just) << std::string((1 << 20) - 3, ' ') << "RET";
  std::ofstream(over) << std::string(1 << 20, ' ') << "RET";
  const auto fits = load_file(just);
  ASSERT_TRUE(fits.ok()) << fits.error;
  EXPECT_EQ(fits.value.size(), 1U);
  EXPECT_NE(load_file(over).error.find("larger than 1 MiB"), std::string::npos);
  EXPECT_EQ(load_file((folder.path() / "none.keys").string()).error,
            "cannot read the key file '" + (folder.path() / "none.keys").string() + "'");
}

}  // namespace
