// The search that builds the file list: sorted insertion of the names DOS returns, the limit
// of 216 entries and the end marker, over temporary folders as drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "file_list_fixture.h"

namespace {

using file_list_testing::entry;
using mouse_testing::ScriptedUtility;

// The utility with the search set up as the FK1 action leaves it just before the search.
struct SearchRun {
  // Writes the search's inputs straight into the state: the directory, the extension and, in
  // cursor_name, a pattern of eight question marks that matches any name. The files have to be in
  // place before build() is called.
  explicit SearchRun(const std::string& directory = "C:\\") {
    mouse_testing::set_started_state(f.utility.state, directory);
    f.utility.state.extension = ".M";
    f.utility.state.cursor_name = "????????";
  }
  void build() { f.utility.build_file_list(); }
  const qvmouse::UtilityState& state() const { return f.utility.state; }

  ScriptedUtility f;
};

// The expected list as one string without separators: each name padded to eight characters, then
// the end marker. ALPHA and BETA give "ALPHA   BETA    zzzzzzzz", and no names give the marker
// alone.
std::string joined_entries(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += entry(name);
  }
  return text + "zzzzzzzz";
}

TEST(FileListBuild, ListsEveryFileSortedUpToTheLimit) {
  for (int count : {0, 3, 5, 11, 15, 25, 216}) {
    SCOPED_TRACE(count);
    SearchRun run;
    file_list_testing::write_cursor_files(run.f.pc, "", file_list_testing::numbered_files(count));

    run.build();

    // The names are not sorted here: they are numbered so that their number order is also their
    // sorted order.
    std::vector<std::string> expected;
    for (int number = 1; number <= count; ++number) {
      expected.push_back(file_list_testing::numbered_name(number, count));
    }
    EXPECT_EQ(run.state().list_count, count);
    EXPECT_EQ(run.state().file_list, joined_entries(expected));
    // cursor_name goes in as the pattern and comes out as the last answer of the search, eight
    // blanks once DOS has nothing more.
    EXPECT_EQ(run.state().cursor_name, "        ") << "no more files";
  }
}

TEST(FileListBuild, BeyondTheLimitTheFirst216FoundAreListedAndTheNextIsLeftInTheName) {
  SearchRun run;
  file_list_testing::write_cursor_files(run.f.pc, "", file_list_testing::numbered_files(217));
  // Which 216 names are kept depends on the order DOS returns them, not on the alphabet, so that
  // order is read first and the expected list is cut from it before sorting.
  const std::vector<std::string> found = file_list_testing::dos_order(run.f.pc.machine.dos);
  ASSERT_EQ(found.size(), 217U);

  run.build();

  std::vector<std::string> expected(found.begin(), found.begin() + 216);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(run.state().list_count, 216);
  EXPECT_EQ(run.state().file_list, joined_entries(expected));
  // The 217th name was already fetched when the list was found full, so it stays in cursor_name
  // instead of the blanks that mark a finished search.
  EXPECT_EQ(run.state().cursor_name, entry(found.back()));
}

TEST(FileListBuild, TheOrderDosFindsThemInDoesNotMatter) {
  // Some hosts list a folder in creation order, others in an order of their own: every
  // creation order gives the same list.
  std::vector<std::string> creation = {"ZETA.M", "ALPHA.M", "BETA.M"};
  // next_permutation stops after the last order in sequence, so the loop has to start from the
  // sorted one to see all six. Starting at ZETA, ALPHA, BETA it would run only twice.
  std::sort(creation.begin(), creation.end());
  do {
    SCOPED_TRACE(creation[0] + " " + creation[1] + " " + creation[2]);
    SearchRun run;
    file_list_testing::write_cursor_files(run.f.pc, "", creation);

    run.build();

    EXPECT_EQ(run.state().file_list, joined_entries({"ALPHA", "BETA", "ZETA"}));
  } while (std::next_permutation(creation.begin(), creation.end()));
}

TEST(FileListBuild, NamesHeldOutOfOrderAreListedInOrder) {
  const std::vector<std::string> names = {"ZETA",  "ALPHA", "BETA", "OMEGA", "DELTA",  "KAPPA",
                                          "GAMMA", "SIGMA", "IOTA", "THETA", "LAMBDA", "EPSILON"};
  SearchRun run;
  for (const std::string& name : names) {
    run.f.pc.drive_c.write_text(name + ".M", "x");
  }
  const std::vector<std::string> held = file_list_testing::host_order(run.f.pc.drive_c.path());
  // Otherwise this folder would not show that the names come sorted at all.
  ASSERT_FALSE(std::is_sorted(held.begin(), held.end()));

  run.build();

  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(run.state().file_list, joined_entries(sorted));
  EXPECT_EQ(run.state().list_count, 12);
}

TEST(FileListBuild, NamesAndTheirCaseAsDosShowsThem) {
  struct Case {
    const char* name;
    std::vector<std::string> host_names;
    std::vector<std::string> listed;
  };
  // The order follows the character codes, with padding blanks taking part: blank comes before
  // digits and digits before letters, so AB, AB0, ABC. Likewise $ is below -, which puts A$ before
  // A-1, and _ lies above Z.
  const Case cases[] = {
      {"a name before the longer names it begins",
       {"ABC.M", "AB.M", "ABD.M", "A.M", "AB0.M", "B.M"},
       {"A", "AB", "AB0", "ABC", "ABD", "B"}},
      {"mixed case on the host", {"Arrow.m", "bEta.M", "cross.m"}, {"ARROW", "BETA", "CROSS"}},
      {"digits and signs sort by their codes",
       {"_X.M", "9.M", "A-1.M", "A$.M", "Z.M"},
       {"9", "A$", "A-1", "Z", "_X"}},
      {"only an extension of exactly M",
       {"ONE.M", "TWO.MM", "THREE", "FOUR.TXT", "FIVE.M.BAK", "SIX.MX"},
       {"ONE"}},
      {"names DOS cannot show are not there",
       {"long-name-file.m", "two.dots.m", ".m", "GOOD.M"},
       {"GOOD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SearchRun run;
    file_list_testing::write_cursor_files(run.f.pc, "", c.host_names);

    run.build();

    EXPECT_EQ(run.state().file_list, joined_entries(c.listed));
    EXPECT_EQ(run.state().list_count, static_cast<std::int16_t>(c.listed.size()));
  }
}

TEST(FileListBuild, FoldersNamedLikeCursorFilesAreNotListed) {
  SearchRun run;
  // The folder's name fits the pattern and the extension, so only its being a folder can keep it
  // out.
  run.f.pc.drive_c.make_folder("SUB.M");
  file_list_testing::write_cursor_files(run.f.pc, "", {"ARROW.M"});

  run.build();

  EXPECT_EQ(run.state().file_list, joined_entries({"ARROW"}));
}

TEST(FileListBuild, SearchesTheCurrentDirectoryOfTheChosenDriveInEitherCase) {
  testing_support::TempFolder drive_d;
  for (const char* drive : {"D:", "d:"}) {
    SCOPED_TRACE(drive);
    SearchRun run(std::string(drive) + "\\");
    ASSERT_EQ(run.f.pc.machine.dos.map_drive('D', drive_d.path()), 0);
    drive_d.make_folder("CURSORS");
    drive_d.write_text("CURSORS/ON_D.M", "x");
    // ROOT_D.M and ON_C.M are decoys: the first would be listed if the root of D: were searched,
    // the second if the current drive were.
    drive_d.write_text("ROOT_D.M", "x");
    file_list_testing::write_cursor_files(run.f.pc, "", {"ON_C.M"});
    // This sets the current directory of D: only; C: remains the current drive, which the last
    // check relies on.
    ASSERT_EQ(run.f.pc.machine.dos.change_directory("D:\\CURSORS"), 0);

    run.build();

    EXPECT_EQ(run.state().file_list, joined_entries({"ON_D"}));
    EXPECT_EQ(run.f.pc.machine.dos.current_drive(), 'C') << "the current drive stays";
  }
}

TEST(FileListBuild, EachSearchStartsAfresh) {
  SearchRun run;
  file_list_testing::write_cursor_files(run.f.pc, "", {"ONE.M", "TWO.M"});
  run.build();
  ASSERT_EQ(run.state().list_count, 2);
  run.f.pc.drive_c.make_folder("EMPTY");
  ASSERT_EQ(run.f.pc.machine.dos.change_directory("C:\\EMPTY"), 0);
  // The first build left blanks in cursor_name. Without the pattern put back, the second search
  // would find nothing in any folder and the empty list would prove nothing.
  run.f.utility.state.cursor_name = "????????";

  run.build();

  EXPECT_EQ(run.state().list_count, 0);
  EXPECT_EQ(run.state().file_list, "zzzzzzzz");
}

}  // namespace
