// The machine's drives as the options give them, and the words that say why a folder cannot be
// one.
#include "host/machine_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "pc/dos/dos.h"
#include "support/temp_folder.h"

namespace {

// Each case maps a good C and a varying D, so a message can only be about D. An empty message
// stands for success.
TEST(MapDrives, AFolderThatCannotBeADriveIsRefusedInWords) {
  testing_support::TempFolder around;
  around.write_text("FILE.TXT", "a file");
  around.make_folder("C");
  const std::string missing = (around.path() / "missing").string();
  const std::string file = (around.path() / "FILE.TXT").string();
  struct Case {
    std::filesystem::path folder;
    std::string message;
  };
  const Case cases[] = {
      {missing, "cannot use folder '" + missing + "' as drive D: (no such folder)"},
      {file, "cannot use folder '" + file + "' as drive D: (not a folder)"},
      {around.path(), ""},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so that a drive D mapped by one cannot make has_drive true for
    // another.
    pc::Dos dos;
    host::MachineOptions options;
    options.drives = {{'C', around.path() / "C"}, {'D', c.folder}};
    EXPECT_EQ(host::map_drives(dos, options), c.message);
    // A refused folder must leave the letter unmapped, not just give a message.
    EXPECT_EQ(dos.has_drive('D'), c.message.empty());
  }
}

}  // namespace
