// The shape the editor holds unsaved when the program ends from outside: the file that keeps it
// (its name, its 68 bytes, never over a file that is there), the window's close that asks first,
// and the next start that names what was kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/program_host.h"
#include "mouse/utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;
using mouse_testing::Cells;
using mouse_testing::grid_of;
using Bytes = std::vector<std::uint8_t>;

const Cells ell = {{1, 1}, {2, 1}, {3, 1}, {3, 2}};

// The files of drive C:, name and bytes.
std::map<std::string, Bytes> files_of(const BuiltInUtility& run) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(run.pc.drive_c.path())) {
    files[entry.path().filename().string()] = run.pc.drive_c.read(entry.path().filename());
  }
  return files;
}

struct KeepCase {
  std::string name;
  std::string file;                // the file edited, empty for a new shape
  std::vector<std::string> taken;  // names already there (their own bytes)
  std::string kept;                // the file that keeps the shape
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const KeepCase& c, std::ostream* out) {
  *out << c.name;
}

class KeptFile : public testing::TestWithParam<KeepCase> {};

// One cell set in the editor, then the hook an end from outside calls.
TEST_P(KeptFile, TakesTheFirstFreeNameAndTheBytesASaveWouldWrite) {
  const KeepCase& c = GetParam();
  BuiltInUtility run;
  if (!c.file.empty()) {
    run.pc.drive_c.write(c.file + ".M", mouse_testing::record_bytes(grid_of(ell), 2, 3));
  }
  for (const std::string& name : c.taken) {
    run.pc.drive_c.write_text(name, "the user's own " + name);
  }
  const std::map<std::string, Bytes> before = files_of(run);
  run.script_keys((c.file.empty() ? "" : "TAB " + testing_support::quoted_text(c.file) + " ") +
                  "F10 RIGHT RIGHT SPACE");
  ASSERT_TRUE(run.run().exhausted);
  ASSERT_TRUE(run.utility.holds_unsaved_work());

  const qvmouse::KeptShape kept = run.utility.keep_unsaved_work();
  const std::string& message = kept.said;
  EXPECT_TRUE(kept.bytes.empty()) << "kept in the folder, nothing is left to keep elsewhere";

  EXPECT_NE(message.find("kept in C:\\" + c.kept), std::string::npos) << message;
  EXPECT_NE(message.find((run.pc.drive_c.path() / c.kept).string()), std::string::npos) << message;
  Cells cells = c.file.empty() ? Cells{} : ell;
  cells.emplace_back(1, 3);
  // The hot spot a save would start on: the file's own (column 2, row 3), else the top left.
  const Bytes expected = c.file.empty() ? mouse_testing::record_bytes(grid_of(cells), 1, 1)
                                        : mouse_testing::record_bytes(grid_of(cells), 2, 3);
  std::map<std::string, Bytes> after = files_of(run);
  EXPECT_EQ(after[c.kept], expected);
  after.erase(c.kept);
  EXPECT_EQ(after, before) << "every other file as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptFile,
    testing::Values(
        KeepCase{"AfterTheFileName", "ARROW", {}, "ARROW~1.M"},
        KeepCase{"NeverOverAFileThatIsThere", "ARROW", {"ARROW~1.M", "arrow~2.m"}, "ARROW~3.M"},
        KeepCase{"ANewShape", "", {}, "CURSOR~1.M"},
        KeepCase{"ALongNameIsCut", "HOURGLAS", {}, "HOURGL~1.M"},
        KeepCase{"TheNumberTakesMoreRoom",
                 "HOURGLAS",
                 {"HOURGL~1.M", "HOURGL~2.M", "HOURGL~3.M", "HOURGL~4.M", "HOURGL~5.M",
                  "HOURGL~6.M", "HOURGL~7.M", "HOURGL~8.M", "HOURGL~9.M"},
                 "HOURG~10.M"},
        KeepCase{"AKeptShapeKeptAgain", "ARROW~1", {}, "ARROW~2.M"}),
    [](const testing::TestParamInfo<KeepCase>& info) { return info.param.name; });

// A folder that takes nothing (write-protected here): the message says why, and what a save
// would have written is handed on with the names it would have had and the shape as text.
TEST(KeptFile, AFolderThatTakesNothingHandsTheShapeOn) {
  BuiltInUtility run;
  run.pc.drive_c.write("ARROW.M", mouse_testing::record_bytes(grid_of(ell), 2, 3));
  run.script_keys(R"(TAB "ARROW" F10 RIGHT RIGHT SPACE)");
  ASSERT_TRUE(run.run().exhausted);
  const std::filesystem::path folder = run.pc.drive_c.path();
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  const qvmouse::KeptShape kept = run.utility.keep_unsaved_work();
  std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);

  EXPECT_TRUE(kept.said.starts_with("the unsaved shape could not be kept in C:\\ARROW~1.M: "))
      << kept.said;
  Cells cells = ell;
  cells.emplace_back(1, 3);
  EXPECT_EQ(kept.bytes, mouse_testing::record_bytes(grid_of(cells), 2, 3));
  ASSERT_EQ(kept.names.size(), 99U);
  EXPECT_EQ(kept.names.front(), "ARROW~1.M");
  EXPECT_EQ(kept.names.back(), "ARROW~99.M");
  EXPECT_NE(kept.text.find("hot spot: column 2, row 3"), std::string::npos) << kept.text;
  EXPECT_NE(kept.text.find(" 1  *#*"), std::string::npos) << kept.text;
  EXPECT_EQ(files_of(run).size(), 1U) << "nothing written beside ARROW.M";
}

TEST(KeptFile, NothingIsWrittenWithoutChangesOrOutsideTheEditor) {
  for (const std::string keys : {"", "F10", "F10 SPACE SPACE", "F10 SPACE ESC RET"}) {
    BuiltInUtility run;
    run.script_keys(keys);
    ASSERT_TRUE(run.run().exhausted) << keys;
    EXPECT_FALSE(run.utility.holds_unsaved_work()) << keys;
    EXPECT_EQ(run.utility.keep_unsaved_work().said, "") << keys;
    EXPECT_TRUE(files_of(run).empty()) << keys;
  }
}

struct CloseCase {
  std::string name;
  std::string keys;   // after opening ELL.M
  bool ends;          // with status 129
  bool kept;          // ELL~1.M written
  std::string shown;  // on the screen where the keys ran out, when they did
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const CloseCase& c, std::ostream* out) {
  *out << c.name;
}

class WindowClose : public testing::TestWithParam<CloseCase> {};

// The close as the host wires it: the keyboard asks the program first while it holds changes.
TEST_P(WindowClose, AsksFirstWhenThereAreChanges) {
  const CloseCase& c = GetParam();
  BuiltInUtility run;
  run.pc.drive_c.write("ELL.M", mouse_testing::record_bytes(grid_of(ell), 1, 1));
  const host::KeepsUnsavedWork keeps(
      {[&run] { return run.utility.holds_unsaved_work(); },
       [&run] {
         return host::KeptWork{run.utility.keep_unsaved_work().said, {}};
       }});
  run.script_keys(R"(TAB "ELL" F10 )" + c.keys);
  const mouse_testing::RunOutcome outcome = run.run();
  EXPECT_EQ(!outcome.exhausted && outcome.status == 129, c.ends)
      << outcome.status << " " << outcome.message << "\n"
      << run.pc.screen_text();
  EXPECT_EQ(std::filesystem::exists(run.pc.drive_c.path() / "ELL~1.M"), c.kept);
  if (!c.shown.empty()) {
    EXPECT_TRUE(mouse_testing::shows(run, c.shown)) << run.pc.screen_text();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowClose,
    testing::Values(
        CloseCase{"WithoutChangesAtOnce", "CLOSE", true, false, ""},
        CloseCase{"OnTheMainFormAtOnce", "SPACE ESC RET CLOSE", true, false, ""},
        CloseCase{"AsksAndNoStays", R"(SPACE CLOSE "n")", false, false, "Cursor shape"},
        CloseCase{"AsksAndEscStays", "SPACE CLOSE ESC", false, false, "Cursor shape"},
        CloseCase{"AsksAndYesDrops", R"(SPACE CLOSE "y")", true, false, ""},
        CloseCase{"ASecondCloseEndsAndKeeps", "SPACE CLOSE CLOSE", true, true, ""},
        CloseCase{"AskedAgainAfterNo", R"(SPACE CLOSE "n" CLOSE)", false, false,
                  "Drop the changes?"},
        CloseCase{"FromTheHotSpotScreen", R"(SPACE RET CLOSE "N")", false, false, "Hot spot"},
        CloseCase{"FromTheSaveForm", "SPACE RET RET CLOSE CLOSE", true, true, ""},
        CloseCase{"OverTheHelpBoxASecondClose", "SPACE F1 CLOSE CLOSE", true, true, ""}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// The next start in the folder names the kept shapes on the main form's message line.
TEST(KeptShapes, AreNamedWhenTheProgramNextStartsInTheirFolder) {
  struct Case {
    std::vector<std::string> files;
    std::string shown;  // empty: no message
  };
  for (const Case& c : {Case{{"ARROW.M", "ARROW~X.M", "A~.M", "~1.M", "NOTE~1.TXT"}, ""},
                        Case{{"ARROW.M", "ARROW~1.M"}, "Unsaved changes were kept in ARROW~1.M"},
                        Case{{"CURSO~12.M", "HAND~1.M", "HAND.M"}, ".M +1"}}) {
    BuiltInUtility run;
    for (const std::string& name : c.files) {
      run.pc.drive_c.write_text(name, "x");
    }
    ASSERT_TRUE(run.run().exhausted);
    const std::string screen = run.pc.screen_text();
    EXPECT_EQ(screen.find("Unsaved changes") != std::string::npos, !c.shown.empty()) << screen;
    if (!c.shown.empty()) {
      EXPECT_NE(screen.find(c.shown), std::string::npos) << screen;
    }
  }
}

}  // namespace
