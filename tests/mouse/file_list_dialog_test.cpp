// The FK1 action and its list window against the scripted display manager: the exact commands
// of each key at the top, in the middle and at the end of lists, where they beep, and what a
// choice, ESC or a row without an entry leave in the file name.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "file_list_fixture.h"

namespace {

using file_list_testing::entry;
using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;
using Commands = std::vector<std::string>;

// The one tone a refused key must leave. The key table compares the speaker's whole list of tones
// with it, so a second beep or a different tone fails as well.
const pc::Tone beep{300, 27};

// The text a row shows for entry `number`: the name filled with blanks to eight characters, so
// entry 11 reads "F11     ".
std::string listed(int number) {
  return entry(file_list_testing::numbered_name(number, 99));
}

// The ten row commands of a window whose first row shows entry `top` of `count`.
Commands window_from(int top, int count) {
  Commands commands;
  // Rows past the last entry are still sent, with nothing after the "=", which wipes what an
  // earlier page left there. With top 11 and count 15, rows 1 to 5 show F11 to F15 and rows 6 to
  // 10 are empty.
  for (int row = 1; row <= 10; ++row) {
    const int number = top + row - 1;
    commands.push_back("DISP,LISTE, " + std::to_string(row) + "=" +
                       (number <= count ? listed(number) : ""));
  }
  return commands;
}

// FK1 with `count` cursor files in C:\CURSORS, named in REP; the file field holds "OLD".
struct ListRun {
  // `directory` is only the answer given for REP; the files always go to C:\CURSORS. A test can
  // therefore name a wrong directory while there are files that must not be listed.
  explicit ListRun(int count, const std::string& directory = "C:\\CURSORS") {
    f.pc.drive_c.make_folder("CURSORS");
    file_list_testing::write_cursor_files(f.pc, "CURSORS",
                                          file_list_testing::numbered_files(count));
    mouse_testing::set_started_state(f.utility.state);
    f.utility.state.extension = ".M";
    f.utility.state.cursor_name = "OLD";
    f.dm.queue("RECO,REP", ScriptedChannel::done(directory));
  }
  // Queues one ending key for each run of the window. Nothing happens until run(), so the calls
  // must come in the order in which the user would press the keys.
  void press(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      f.dm.queue("SCRE,RC", ScriptedChannel::ended(key));
    }
  }
  // `row` is the row inside the window, not the entry number. The window asks for it only after a
  // confirming key (RET or FK0), so an ESC is queued with press() alone.
  void choose_row(long row, const std::string& key = "RET") {
    press({key});
    f.dm.queue("RECO,LISTE", ScriptedChannel::number(row));
  }
  // The action must come back by itself; being exhausted means that it asked for more answers than
  // the test queued. A fatal assertion here leaves only run(), so the caller's own checks still
  // execute.
  void run() {
    mouse_testing::RunOutcome outcome = f.run_step([&] { f.utility.choose_cursor_file(); });
    ASSERT_FALSE(outcome.exhausted) << outcome.message;
  }
  // What was sent after each run of the window: element k follows its k-th "SCRE,RC" (element
  // 0 comes before the first).
  std::vector<Commands> after_each_form_run() const {
    // Starting with one empty part gives the commands before the first window run a place, so the
    // result has one part more than there were window runs. The comparison is with the whole
    // command, so the main form's "SCRE,VERIF,RC" does not split.
    std::vector<Commands> parts(1);
    for (const std::string& command : f.commands()) {
      if (command == "SCRE,RC") {
        parts.emplace_back();
      } else {
        parts.back().push_back(command);
      }
    }
    return parts;
  }
  const std::vector<pc::Tone>& tones() const { return f.pc.machine.speaker.tones(); }

  ScriptedUtility f;
};

// `first` is taken by value, so the caller's list stays unchanged. The key table uses it for lists
// of keys too, as both are vectors of strings.
Commands joined(Commands first, const Commands& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// Starts with an empty folder and writes the files itself, so that the order in which the host
// lists them is the only order there is before the utility sorts. Ten names fill the window
// exactly.
TEST(FileListDialog, NamesHeldOutOfOrderAreShownSortedAndThePickGoesIntoTheField) {
  ListRun run(0);
  std::vector<std::string> files;
  for (const std::string& name : file_list_testing::unordered_names()) {
    files.push_back(name + ".M");
  }
  file_list_testing::write_cursor_files(run.f.pc, "CURSORS", files);
  const std::vector<std::string> held =
      file_list_testing::host_order(run.f.pc.drive_c.path() / "CURSORS");
  // Otherwise this folder would not show that the names come sorted at all.
  ASSERT_FALSE(std::is_sorted(held.begin(), held.end()));
  run.choose_row(2);

  run.run();

  // The rows carry names filled with blanks, while the field receives the chosen name without
  // them. The window is closed before the field is written.
  EXPECT_EQ(run.f.commands(),
            (Commands{"RECO,REP", "OPEN,QVOURIS4.AID", "DISP,LISTE, 1=ALPHA   ",
                      "DISP,LISTE, 2=BETA    ", "DISP,LISTE, 3=DELTA   ", "DISP,LISTE, 4=GAMMA   ",
                      "DISP,LISTE, 5=IOTA    ", "DISP,LISTE, 6=KAPPA   ", "DISP,LISTE, 7=OMEGA   ",
                      "DISP,LISTE, 8=SIGMA   ", "DISP,LISTE, 9=THETA   ", "DISP,LISTE, 10=ZETA    ",
                      "EXIT,ESC=A,RET=V,FK0=V,PGU=A,PGD=A", "SCRE,RC", "RECO,LISTE", "CLOSE",
                      "DISP,FICHIER=BETA", "FIRS,MODE, 3"}));
  EXPECT_EQ(run.f.utility.state.cursor_name, "BETA");
  EXPECT_EQ(run.f.utility.state.chosen_entry, 2);
  EXPECT_EQ(run.f.utility.state.list_rows, 10);
  EXPECT_TRUE(run.tones().empty());
}

// `top_before` appears only in the trace text; `to_reach` is what really moves the window there.
// The expected commands and the final pick are both worked out from `top_after`.
struct KeyCase {
  std::vector<std::string> to_reach;  // keys that move the window to the position under test
  std::string key;
  int count;
  int top_before;
  int top_after;
  bool beeps;
};

// The window's answer to the key: nothing after a beep, else one row scrolled in or a new page.
Commands key_commands(const KeyCase& c) {
  if (c.beeps) {
    return {};
  }
  if (c.key == "FST") {
    // Scrolling back sends only the entry that comes into row 1, which is the new top: from 11 to
    // 10 it is F10.
    return {"SDOW,LISTE", "DISP,LISTE,1=" + listed(c.top_after)};
  }
  if (c.key == "LST") {
    // Row 10 shows entry top + 9, so a new top of 2 brings in F11. No test for an empty row is
    // needed, because LST moves only while there is an entry below the window.
    return {"SUP,LISTE", "DISP,LISTE, 10=" + listed(c.top_after + 9)};
  }
  return window_from(c.top_after, c.count);
}

TEST(FileListDialog, EachKeyAtTheTopInTheMiddleAndAtTheEnd) {
  using Keys = std::vector<std::string>;
  // Each LST moves the top by one: four lead from 1 to 5, five from 1 to 6. With 15 entries, 6 is
  // the last top that fills all ten rows; after a PGD in a list of 25, five lead from 11 to 16.
  const Keys lst4 = {"LST", "LST", "LST", "LST"};
  const Keys lst5 = {"LST", "LST", "LST", "LST", "LST"};
  // The rule behind the table: FST and PGU beep at top 1, LST and PGD beep once top + 9 reaches
  // the count. PGD adds 10 to the top, even if the page then ends in empty rows; PGU takes off 10
  // but stops at 1. With 15 entries, top 3 goes to 13 by PGD and to 1 by PGU.
  const KeyCase cases[] = {
      // One page: nothing moves.
      {{}, "FST", 5, 1, 1, true},
      {{}, "LST", 5, 1, 1, true},
      {{}, "PGU", 5, 1, 1, true},
      {{}, "PGD", 5, 1, 1, true},
      // One entry below the window.
      {{}, "FST", 11, 1, 1, true},
      {{}, "LST", 11, 1, 2, false},
      {{}, "PGU", 11, 1, 1, true},
      {{}, "PGD", 11, 1, 11, false},
      {{"LST"}, "FST", 11, 2, 1, false},
      {{"LST"}, "LST", 11, 2, 2, true},
      {{"LST"}, "PGU", 11, 2, 1, false},
      {{"LST"}, "PGD", 11, 2, 2, true},
      {{"PGD"}, "FST", 11, 11, 10, false},
      {{"PGD"}, "LST", 11, 11, 11, true},
      {{"PGD"}, "PGU", 11, 11, 1, false},
      {{"PGD"}, "PGD", 11, 11, 11, true},
      // Fifteen: the last page ends in empty rows.
      {{}, "LST", 15, 1, 2, false},
      {{}, "PGD", 15, 1, 11, false},
      {{"LST", "LST"}, "FST", 15, 3, 2, false},
      {{"LST", "LST"}, "LST", 15, 3, 4, false},
      {{"LST", "LST"}, "PGU", 15, 3, 1, false},
      {{"LST", "LST"}, "PGD", 15, 3, 13, false},
      {lst5, "LST", 15, 6, 6, true},
      {lst5, "PGD", 15, 6, 6, true},
      {lst5, "FST", 15, 6, 5, false},
      {lst5, "PGU", 15, 6, 1, false},
      {{"PGD"}, "PGD", 15, 11, 11, true},
      {{"PGD"}, "LST", 15, 11, 11, true},
      {{"PGD"}, "FST", 15, 11, 10, false},
      {{"PGD"}, "PGU", 15, 11, 1, false},
      // Twenty-five: three pages.
      {{}, "FST", 25, 1, 1, true},
      {{}, "PGU", 25, 1, 1, true},
      {{}, "LST", 25, 1, 2, false},
      {{}, "PGD", 25, 1, 11, false},
      {lst4, "PGU", 25, 5, 1, false},
      {lst4, "PGD", 25, 5, 15, false},
      {{"PGD"}, "FST", 25, 11, 10, false},
      {{"PGD"}, "LST", 25, 11, 12, false},
      {{"PGD"}, "PGU", 25, 11, 1, false},
      {{"PGD"}, "PGD", 25, 11, 21, false},
      {joined({"PGD"}, lst5), "LST", 25, 16, 16, true},
      {joined({"PGD"}, lst5), "PGD", 25, 16, 16, true},
      {joined({"PGD"}, lst5), "FST", 25, 16, 15, false},
      {joined({"PGD"}, lst5), "PGU", 25, 16, 6, false},
      // A window top of exactly one page: back to the first entry, never to 0.
      {{"PGD", "FST"}, "PGU", 25, 10, 1, false},
      {{"PGD", "FST"}, "PGD", 25, 10, 20, false},
      {{"PGD", "PGD"}, "FST", 25, 21, 20, false},
      {{"PGD", "PGD"}, "LST", 25, 21, 21, true},
      {{"PGD", "PGD"}, "PGU", 25, 21, 11, false},
      {{"PGD", "PGD"}, "PGD", 25, 21, 21, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " entries, " + c.key + " with list_top " +
                 std::to_string(c.top_before));
    ListRun run(c.count);
    run.press(c.to_reach);
    run.press({c.key});
    // Row 1 then names the entry at the window's top.
    run.choose_row(1);

    run.run();

    const std::vector<Commands> parts = run.after_each_form_run();
    // One part before the first window run, one for each key in `to_reach`, one for the key under
    // test and one for the final RET. The key under test is number to_reach.size() + 1, and its
    // answer is the part with that index.
    ASSERT_EQ(parts.size(), c.to_reach.size() + 3);
    EXPECT_EQ(parts.front(),
              joined(joined({"RECO,REP", "OPEN,QVOURIS4.AID"}, window_from(1, c.count)),
                     {"EXIT,ESC=A,RET=V,FK0=V,PGU=A,PGD=A"}));
    EXPECT_EQ(parts.at(c.to_reach.size() + 1), key_commands(c));
    EXPECT_EQ(parts.back(),
              (Commands{"RECO,LISTE", "CLOSE",
                        "DISP,FICHIER=" + file_list_testing::numbered_name(c.top_after, 99),
                        "FIRS,MODE, 3"}));
    // The tones cover the entire run, so the keys in `to_reach` must not beep either.
    EXPECT_EQ(run.tones(), c.beeps ? std::vector<pc::Tone>{beep} : std::vector<pc::Tone>{});
  }
}

// The expected commands are written out here instead of being built by the helpers, so a mistake
// in a helper cannot hide. The row number has a blank before it except in the FST scroll, which
// sends "LISTE,1=".
TEST(FileListDialog, ScrollingCommandsAsTheyStand) {
  struct Case {
    const char* name;
    int count;
    std::vector<std::string> keys;
    Commands after_last_key;
  };
  const Case cases[] = {
      {"LST brings entry 11 into row 10", 11, {"LST"}, {"SUP,LISTE", "DISP,LISTE, 10=F11     "}},
      {"FST after a page brings entry 10 into row 1",
       15,
       {"PGD", "FST"},
       {"SDOW,LISTE", "DISP,LISTE,1=F10     "}},
      {"a page with five entries and five empty rows",
       15,
       {"PGD"},
       {"DISP,LISTE, 1=F11     ", "DISP,LISTE, 2=F12     ", "DISP,LISTE, 3=F13     ",
        "DISP,LISTE, 4=F14     ", "DISP,LISTE, 5=F15     ",
        "DISP,LISTE, 6=", "DISP,LISTE, 7=", "DISP,LISTE, 8=", "DISP,LISTE, 9=", "DISP,LISTE, 10="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListRun run(c.count);
    run.press(c.keys);
    run.press({"ESC"});

    run.run();

    // ESC is queued after the case's keys, so its CLOSE lands in the following part and not in the
    // one compared here.
    EXPECT_EQ(run.after_each_form_run().at(c.keys.size()), c.after_last_key);
  }
}

TEST(FileListDialog, AChoiceOnRowThreeOfTheSecondPage) {
  for (const char* key : {"RET", "FK0"}) {
    SCOPED_TRACE(key);
    ListRun run(25);
    run.press({"PGD"});
    run.choose_row(3, key);

    run.run();

    // The entry is top + row - 1: 11 + 3 - 1 = 13.
    EXPECT_EQ(run.f.utility.state.chosen_entry, 13);
    EXPECT_EQ(run.f.utility.state.list_top, 11);
    EXPECT_EQ(run.f.utility.state.cursor_name, "F13") << "the trailing blanks are cut";
    EXPECT_EQ(run.after_each_form_run().back(),
              (Commands{"RECO,LISTE", "CLOSE", "DISP,FICHIER=F13", "FIRS,MODE, 3"}));
  }
}

TEST(FileListDialog, EscapeLeavesTheNameAsItWas) {
  ListRun run(15);
  run.f.utility.state.display_mode = 10;
  run.press({"PGD", "ESC"});

  run.run();

  // The main form goes on in the field the user was in: no FIRS.
  EXPECT_EQ(run.after_each_form_run().back(), (Commands{"CLOSE"}));
  // Entries count from 1, so 0 stands for no choice, even though the window had been paged.
  EXPECT_EQ(run.f.utility.state.chosen_entry, 0);
  EXPECT_EQ(run.f.utility.state.cursor_name, "OLD");
}

TEST(FileListDialog, OtherKeysRunTheWindowAgain) {
  ListRun run(15);
  run.press({"TAB", "XXX", "FK1", ""});
  run.choose_row(1);

  run.run();

  const std::vector<Commands> parts = run.after_each_form_run();
  // The part before the first run, four for the keys without a meaning here, and one for the RET
  // that ends the window.
  ASSERT_EQ(parts.size(), 6U);
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_TRUE(parts[i].empty()) << "after form run " << i;
  }
  EXPECT_EQ(run.f.utility.state.cursor_name, "F01");
  EXPECT_TRUE(run.tones().empty());
}

TEST(FileListDialog, ARowThatNamesNoEntryIsNoChoice) {
  struct Case {
    const char* name;
    int count;
    std::vector<std::string> keys;
    long row;
  };
  // Each row gives an entry top + row - 1 outside 1 to the count: row 6 on the page from 11 gives
  // 16 of 15, and row -10 there gives 0. The largest row gives 21 + 32767 - 1 = 32787, which no
  // longer fits a signed 16-bit number and must still not turn into an entry.
  const Case cases[] = {
      {"the row after the last entry", 5, {}, 6},
      {"an empty row further down", 5, {}, 10},
      {"an empty row of the last page", 15, {"PGD"}, 6},
      {"row 0", 5, {}, 0},
      {"a row above the window", 15, {"PGD"}, -10},
      {"the largest row a number holds", 25, {"PGD", "PGD"}, 32767},
      {"the smallest row a number holds", 25, {}, -32768},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListRun run(c.count);
    run.press(c.keys);
    run.choose_row(c.row);

    run.run();

    // The row is asked for, but the window then closes as after ESC: neither the field nor the
    // current field of the main form is set.
    EXPECT_EQ(run.after_each_form_run().back(), (Commands{"RECO,LISTE", "CLOSE"}));
    EXPECT_EQ(run.f.utility.state.chosen_entry, 0);
    EXPECT_EQ(run.f.utility.state.cursor_name, "OLD");
  }
}

TEST(FileListDialog, AFolderWithoutCursorFilesOpensNoWindow) {
  ListRun run(0);
  // ARROW.MM begins its extension with the right letter, so the search must compare the whole
  // extension.
  file_list_testing::write_cursor_files(run.f.pc, "CURSORS", {"README.TXT", "ARROW.MM"});

  run.run();

  EXPECT_EQ(run.f.commands(),
            (Commands{"RECO,REP", "FIRS,REP", "ERRO,NO MOUSE DESCRIPTION FILE *.M"}));
  EXPECT_EQ(run.f.utility.state.cursor_name, "OLD");
  EXPECT_EQ(run.f.utility.state.list_count, 0);
}

TEST(FileListDialog, AnInvalidDirectoryIsReportedByItsCheckAndNothingIsSearched) {
  for (const char* directory : {"C:\\NOPE", "CURSORS"}) {
    SCOPED_TRACE(directory);
    ListRun run(5, directory);
    // A marker that is neither 0 nor the five files present, so a search of any outcome here would
    // show as a changed count.
    run.f.utility.state.list_count = 7;

    run.run();

    const Commands& sent = run.f.commands();
    EXPECT_EQ(sent.back(), "FIRS,REP");
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "OPEN,QVOURIS4.AID"), 0);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "ERRO,NO MOUSE DESCRIPTION FILE *.M"), 0);
    EXPECT_EQ(run.f.utility.state.cursor_name, "OLD");
    EXPECT_EQ(run.f.utility.state.list_count, 7) << "no search was made";
    EXPECT_FALSE(qvmouse::is_true(run.f.utility.state.check_ok));
  }
}

TEST(FileListDialog, ADirectoryTypedInLowerCaseListsItsFiles) {
  ListRun run(3, "c:\\cursors");
  run.choose_row(3);

  run.run();

  EXPECT_EQ(run.f.utility.state.list_count, 3);
  EXPECT_EQ(run.after_each_form_run().back(),
            (Commands{"RECO,LISTE", "CLOSE", "DISP,FICHIER=F03", "FIRS,MODE, 3"}));
}

// Through the main form: the field shows the name the action leaves.
TEST(FileListDialog, TheMainFormShowsAPickedNameAndKeepsTheOldOneOtherwise) {
  struct Case {
    const char* name;
    int count;
    std::vector<std::string> list_keys;
    long row;  // 0: no RECO,LISTE answer is queued
    std::string field_after;
  };
  const Case cases[] = {
      {"a pick", 3, {"RET"}, 2, "F02"},
      {"ESC", 3, {"ESC"}, 0, "OLD"},
      {"a row after the list", 3, {"RET"}, 4, "OLD"},
      {"no cursor files", 0, {}, 0, "OLD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListRun run(c.count);
    // Only one ending is queued for the main form. Its second run finds no answer, which is what
    // stops the otherwise waiting form, so being exhausted is the expected end.
    run.f.dm.queue("SCRE,VERIF,RC", ScriptedChannel::ended("FK1"));
    run.press(c.list_keys);
    if (c.row != 0) {
      run.f.dm.queue("RECO,LISTE", ScriptedChannel::number(c.row));
    }

    mouse_testing::RunOutcome outcome = run.f.run_step([&] { run.f.utility.main_form(); });

    ASSERT_TRUE(outcome.exhausted) << "the main form waits again";
    // What follows the main form's run that FK1 ended, up to its next run.
    Commands after = run.f.dm.commands_from("SCRE,VERIF,RC");
    // Drops the form run that FK1 ended, so the last element is the run after the list action.
    after.erase(after.begin());
    // Must come before the index below: size() - 3 is unsigned and would wrap around on a shorter
    // list.
    ASSERT_GE(after.size(), 4U);
    EXPECT_EQ(after.at(after.size() - 3), "DISP,FICHIER=" + c.field_after);
    EXPECT_EQ(after.back(), "SCRE,VERIF,RC");
  }
}

}  // namespace
