// Loading a cursor file's shape and saving the record through the save form, on the emulated
// PC's DOS layer over a temporary folder, with the scripted display manager.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "mouse/cursor_masks.h"
#include "utility_fixture.h"

namespace {

using mouse_testing::ScriptedUtility;
using testing_support::ScriptedChannel;

// The test of a missing file expects this text back word for word behind "ERRO,", so it shows that
// the load reports the message left in the state and not one of its own.
const char* const file_message = "MOUSE CURSOR DESCRIPTION FILE INVALID OR UNKNOWN";

// The state that the main form's checks leave before the cursor load: C:\ current, the named
// file found.
void prepare(ScriptedUtility& f, const std::string& cursor_name) {
  mouse_testing::set_started_state(f.utility.state);
  f.utility.state.extension = ".M";
  f.utility.state.cursor_name = cursor_name;
  // The suffix is appended to the form's name as it stands, so the save form opens with
  // "USE,QVOURIS3.AID,1,20".
  f.utility.state.form_suffix = ",1,20";
  f.utility.state.error_message = file_message;
}

std::vector<std::uint8_t> bytes(std::size_t size, std::uint8_t fill) {
  return std::vector<std::uint8_t>(size, fill);
}

int set_cells(const qvmouse::CursorGrid& grid) {
  // The elements hold one spare entry before the 256 cells and one after them. Both are left out
  // of the count, because a test that fills the whole array with ones would otherwise count 258.
  return static_cast<int>(std::count(grid.elements.begin() + 1, grid.elements.end() - 1, 1));
}

bool has_command(const ScriptedUtility& f, const std::string& prefix) {
  // A search pinned to position 0 makes this a test for the start of the command, not for text
  // anywhere in it. The two iterators come from separate calls, so commands() has to return a
  // reference to one and the same vector.
  return std::any_of(f.commands().begin(), f.commands().end(),
                     [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
}

// Lists every entry of the folder whatever its extension, so an empty result means that nothing at
// all was created there.
std::vector<std::string> m_files(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator gives entries in no particular order; sorting makes the result
  // comparable.
  std::sort(names.begin(), names.end());
  return names;
}

// ---- Loading -------------------------------------------------------------------------------

// A file whose cursor-mask bytes (36 to 67) are all set and whose other bytes are all clear,
// cut to each length: only the bytes that are there and lie in the cursor mask set cells.
TEST(CursorLoad, FileOfAnyLengthLoadsWhatItHoldsOfTheCursorMask) {
  struct LengthCase {
    std::size_t length;
    int set_cells;
    int last_set_row;  // 0: none
  };
  // Each mask byte present sets eight cells: 37 bytes hold one mask byte and give 8, 67 bytes hold
  // 31 and give 248, and 68 bytes hold the full mask of 256. The 32 bytes after that in the
  // longest file add nothing.
  const std::vector<LengthCase> cases{
      {0, 0, 0}, {36, 0, 0}, {37, 8, 1}, {67, 248, 16}, {68, 256, 16}, {100, 256, 16},
  };
  for (const LengthCase& c : cases) {
    ScriptedUtility f;
    prepare(f, "SHAPE");
    std::vector<std::uint8_t> content = bytes(100, 0x00);
    std::fill(content.begin() + 36, content.begin() + 68, std::uint8_t{0xFF});
    // Cutting after the fill keeps each byte at its offset, so a short file is a true beginning of
    // the long one.
    content.resize(c.length);
    f.pc.drive_c.write("SHAPE.M", content);
    f.utility.grid.elements.fill(1);  // every cell is written by the load

    f.run_step([&] { f.utility.load_cursor_file(); });

    SCOPED_TRACE("file of " + std::to_string(c.length) + " bytes");
    EXPECT_TRUE(qvmouse::is_true(f.utility.state.check_ok));
    // Even a file with no bytes counts as loaded: the mouse is switched on and no error is sent.
    EXPECT_EQ(f.commands(), std::vector<std::string>{"MOUSE,YES"});
    EXPECT_EQ(set_cells(f.utility.grid), c.set_cells);
    // Byte 36 is the first byte of row 1 and covers columns 9 to 16, so a file that ends there
    // fills the right half of the row and leaves the left half clear.
    if (c.length == 37) {
      for (int column = 1; column <= 16; ++column) {
        EXPECT_EQ(f.utility.grid.cell(1, column), column >= 9 ? 1 : 0) << column;
      }
    }
    // The missing byte 67 covers columns 1 to 8 of row 16, while byte 66 is still there for
    // columns 9 to 16. The edge of the loaded data therefore runs between columns 8 and 9.
    if (c.length == 67) {
      EXPECT_EQ(f.utility.grid.cell(16, 8), 0);
      EXPECT_EQ(f.utility.grid.cell(16, 9), 1);
    }
    // Reading never changes the file.
    EXPECT_EQ(f.pc.drive_c.read("SHAPE.M"), content);
  }
}

// No name means a new cursor: the load succeeds in the sense that the mouse is switched on, but
// the folder must stay empty, since opening a file under an empty name could create one.
TEST(CursorLoad, EmptyNameOpensNothingAndStillActivatesTheMouse) {
  ScriptedUtility f;
  prepare(f, "");
  f.run_step([&] { f.utility.load_cursor_file(); });
  EXPECT_EQ(f.commands(), std::vector<std::string>{"MOUSE,YES"});
  EXPECT_EQ(set_cells(f.utility.grid), 0);
  EXPECT_TRUE(m_files(f.pc.drive_c.path()).empty());
}

// The state claims that the file was found, yet none is written to the drive. The load has to
// notice this itself, clear check_ok and send the error instead of switching the mouse on.
TEST(CursorLoad, FileGoneSinceTheCheckFailsAndCreatesNothing) {
  ScriptedUtility f;
  prepare(f, "GONE");
  f.run_step([&] { f.utility.load_cursor_file(); });
  EXPECT_FALSE(qvmouse::is_true(f.utility.state.check_ok));
  EXPECT_EQ(f.commands(), std::vector<std::string>{std::string("ERRO,") + file_message});
  EXPECT_FALSE(has_command(f, "MOUSE,YES"));
  EXPECT_EQ(set_cells(f.utility.grid), 0);
  EXPECT_TRUE(m_files(f.pc.drive_c.path()).empty());
}

// ---- Saving --------------------------------------------------------------------------------

// The save form confirmed with RET and `typed` in its field.
void confirm_name(ScriptedChannel& dm, const std::string& typed) {
  // The answers are queued by the start of the command they reply to: first the key that ends the
  // form, then the content of its name field. Each call supplies one full round, so a test that
  // expects a retry calls this twice.
  dm.queue("SCRE,RC", ScriptedChannel::ended("RET"));
  dm.queue("RECO,FICHIER", ScriptedChannel::done(typed));
}

TEST(CursorSave, OverALongerFileReplacesRecordOneAndKeepsTheRest) {
  ScriptedUtility f;
  prepare(f, "ARROW");
  std::vector<std::uint8_t> old_content(100);
  for (std::size_t i = 0; i < old_content.size(); ++i) {
    // The bytes run from 1 to 100 and are all different, so a tail that is shifted or partly
    // overwritten cannot pass by chance.
    old_content[i] = static_cast<std::uint8_t>(i + 1);
  }
  f.pc.drive_c.write("ARROW.M", old_content);
  f.utility.state.edited_file = "C:\\ARROW";  // the file being edited: saved over unasked
  f.utility.grid.cell(1, 1) = 1;
  // The save writes the pending record and does not look at the grid, so the record has to be
  // built first.
  f.utility.build_cursor_record(1, 1);
  f.pc.machine.video.print("old screen", true);
  // The field comes back padded with blanks; the file name, the command and the state below must
  // all hold it without them.
  confirm_name(f.dm, "ARROW   ");

  f.run_step([&] { f.utility.save_cursor_file(); });

  std::vector<std::uint8_t> expected(f.utility.state.pending_record.begin(),
                                     f.utility.state.pending_record.end());
  // The 68 bytes of the new record are followed by the 32 old bytes from offset 68 on, so the file
  // keeps its length of 100.
  expected.insert(expected.end(), old_content.begin() + 68, old_content.end());
  EXPECT_EQ(f.pc.drive_c.read("ARROW.M"), expected);
  // Nothing stands between reading the name and activating the cursor: no question about
  // overwriting is asked for the file being edited.
  const std::vector<std::string> sent{
      "USE,QVOURIS3.AID,1,20", "DISP,FICHIER=ARROW", "EXIT,ESC=A,RET=V,FK0=V", "SCRE,RC",
      "RECO,FICHIER",          "MOUSE,C=C:ARROW.M",
  };
  EXPECT_EQ(f.commands(), sent);
  EXPECT_EQ(f.utility.state.cursor_name, "ARROW");
  EXPECT_EQ(f.utility.state.activated_cursor, "C:\\ARROW");
  EXPECT_EQ(f.pc.screen_text().find("old screen"), std::string::npos) << "screen cleared";
}

TEST(CursorSave, UnderANewNameCreatesARecordLongFile) {
  ScriptedUtility f;
  prepare(f, "");
  f.utility.grid.cell(5, 8) = 1;
  // The hot spot is given as column, then row, the reverse of the order that cell() takes.
  f.utility.build_cursor_record(8, 5);
  confirm_name(f.dm, "NEWCUR");

  f.run_step([&] { f.utility.save_cursor_file(); });

  std::vector<std::uint8_t> content = f.pc.drive_c.read("NEWCUR.M");
  // The comparison below takes its length from the content alone, so a file longer than the record
  // has to stop the test here before it reads past the record's end.
  ASSERT_EQ(content.size(), 68U);
  EXPECT_TRUE(std::equal(content.begin(), content.end(), f.utility.state.pending_record.begin()));
  EXPECT_EQ(f.commands().at(1), "DISP,FICHIER=");
  EXPECT_EQ(f.commands().back(), "MOUSE,C=C:NEWCUR.M");
  EXPECT_EQ(f.utility.state.cursor_name, "NEWCUR");
  EXPECT_EQ(f.utility.state.activated_cursor, "C:\\NEWCUR");
}

TEST(CursorSave, EscapeWritesNothing) {
  ScriptedUtility f;
  prepare(f, "ARROW");
  // A cursor activated earlier has to survive a cancelled save, so the state starts with a value
  // that can be told apart from the name in the form.
  f.utility.state.activated_cursor = "C:\\EARLIER";
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("ESC"));

  mouse_testing::RunOutcome outcome = f.run_step([&] { f.utility.save_cursor_file(); });

  // An exhausted run is one that still wanted an answer when the script had none left. Here the
  // save has to return by itself after Esc.
  EXPECT_FALSE(outcome.exhausted) << outcome.message;
  EXPECT_TRUE(m_files(f.pc.drive_c.path()).empty());
  EXPECT_FALSE(has_command(f, "MOUSE,C="));
  EXPECT_FALSE(has_command(f, "ERRO,"));
  EXPECT_FALSE(has_command(f, "RECO,"));
  EXPECT_EQ(f.utility.state.activated_cursor, "C:\\EARLIER");
  EXPECT_EQ(f.utility.state.cursor_name, "ARROW");
}

// An empty name is no name: the form says what a name is and asks again, as for a name DOS
// cannot take; Esc then leaves with nothing written.
TEST(CursorSave, AnEmptyNameGetsTheNameRuleAndTheFormAgain) {
  ScriptedUtility f;
  prepare(f, "ARROW");
  f.utility.state.activated_cursor = "C:\\EARLIER";
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("RET"));
  // Five blanks are trimmed to nothing, which is how an empty field reaches the name check.
  f.dm.queue("RECO,FICHIER", ScriptedChannel::done("     "));
  f.dm.queue("SCRE,RC", ScriptedChannel::ended("ESC"));

  mouse_testing::RunOutcome outcome = f.run_step([&] { f.utility.save_cursor_file(); });

  EXPECT_FALSE(outcome.exhausted) << outcome.message;
  const std::vector<std::string>& sent = f.commands();
  const auto refusal = std::find(sent.begin(), sent.end(),
                                 "ERRO,A FILE NAME IS 1 TO 8 LETTERS OR DIGITS, WITHOUT .M");
  ASSERT_NE(refusal, sent.end());
  // After the refusal the form is shown again without a second USE, and its field is empty because
  // that is what was entered.
  EXPECT_EQ(std::vector<std::string>(refusal + 1, sent.end()),
            (std::vector<std::string>{"DISP,FICHIER=", "EXIT,ESC=A,RET=V,FK0=V", "SCRE,RC"}));
  EXPECT_TRUE(m_files(f.pc.drive_c.path()).empty());
  EXPECT_FALSE(has_command(f, "MOUSE,C="));
  EXPECT_EQ(f.utility.state.activated_cursor, "C:\\EARLIER");
}

// Runs `action` just before the display manager gets the n-th command that starts with
// `prefix`; everything else goes to the scripted display manager unchanged.
class ChannelWithHook : public client::Channel {
 public:
  explicit ChannelWithHook(ScriptedChannel& scripted) : inner_(scripted) {}
  // There is room for one hook. Counting starts once it is set, since commands sent before that
  // are not counted.
  void on(std::string command_prefix, int nth_command, std::function<void()> hook) {
    prefix_ = std::move(command_prefix);
    nth_ = nth_command;
    action_ = std::move(hook);
  }
  void display_send(std::span<std::uint8_t> request) override {
    // The command text ends at the first byte of value 1; without one, the whole request is taken
    // as text.
    std::string command(request.begin(), std::find(request.begin(), request.end(), 1));
    // The order of the tests matters: the counter goes up only for a matching command, and as it
    // passes the wanted number once, the hook runs once.
    if (action_ && command.rfind(prefix_, 0) == 0 && ++seen_ == nth_) {
      action_();
    }
    inner_.display_send(request);
  }
  void display_probe(std::span<std::uint8_t> request) override { inner_.display_probe(request); }

 private:
  // Only a reference is kept, so the scripted channel has to outlive this object.
  ScriptedChannel& inner_;
  std::string prefix_;
  int nth_ = 0;
  int seen_ = 0;
  std::function<void()> action_;
};

TEST(CursorSave, FailsInAReadOnlyFolderThenSucceedsOnceItIsWritable) {
  // The parts are put together by hand because the utility must be given the hooked channel. The
  // channel is declared after the scripted one it refers to and before the utility that uses it.
  testing_support::HeadlessPc pc;
  ScriptedChannel scripted;
  ChannelWithHook channel(scripted);
  qvmouse::Utility utility(pc.machine, channel);
  std::filesystem::path folder = pc.drive_c.make_folder("LOCKED");
  ASSERT_EQ(pc.machine.dos.change_directory("C:\\LOCKED"), 0);
  mouse_testing::set_started_state(utility.state, "C:\\LOCKED");
  utility.state.extension = ".M";
  utility.state.error_message = file_message;
  utility.grid.cell(8, 8) = 1;
  utility.build_cursor_record(8, 8);
  ::chmod(folder.c_str(), 0555);
  // The first SCRE,RC belongs to the attempt that fails; the second is the form's return after the
  // error. Opening the folder at that moment lets the same name succeed on the retry. The test has
  // to run as an ordinary user, because permission bits do not hold back root.
  channel.on("SCRE,RC", 2, [&] { ::chmod(folder.c_str(), 0755); });
  confirm_name(scripted, "NEWCUR");
  confirm_name(scripted, "NEWCUR");

  mouse_testing::RunOutcome outcome =
      mouse_testing::run_inside([&] { utility.save_cursor_file(); });
  ::chmod(folder.c_str(), 0755);

  // The permissions are restored before the first assertion that can end the test, so a failure
  // does not leave a read-only folder behind.
  ASSERT_FALSE(outcome.exhausted) << outcome.message;
  std::vector<std::string> from_error = scripted.commands_from("ERRO,");
  ASSERT_FALSE(from_error.empty()) << "the first attempt is refused";
  // The form comes back with the name just entered; it is not loaded anew.
  const std::vector<std::string> retry{
      "DISP,FICHIER=NEWCUR", "EXIT,ESC=A,RET=V,FK0=V", "SCRE,RC",
      "RECO,FICHIER",        "MOUSE,C=C:NEWCUR.M",
  };
  EXPECT_EQ(std::vector<std::string>(from_error.begin() + 1, from_error.end()), retry);
  EXPECT_EQ(std::count(scripted.commands().begin(), scripted.commands().end(), "USE,QVOURIS3.AID"),
            1);
  std::vector<std::uint8_t> content = pc.drive_c.read("LOCKED/NEWCUR.M");
  // Giving both ends of both ranges compares the lengths too, so no separate size check is needed.
  EXPECT_TRUE(std::equal(content.begin(), content.end(), utility.state.pending_record.begin(),
                         utility.state.pending_record.end()));
  // The directory and the name are joined with nothing between them. In the root the directory
  // already ends in a backslash, which gives C:\NEWCUR there.
  EXPECT_EQ(utility.state.activated_cursor, "C:\\LOCKEDNEWCUR");
}

// A save leaves no file open: the file just written loads again as the next visit to the
// editor needs it, and another save over it succeeds too.
TEST(CursorSave, LeavesTheFileClosedForTheNextLoadAndSave) {
  ScriptedUtility f;
  prepare(f, "");
  f.utility.grid.cell(2, 3) = 1;
  f.utility.build_cursor_record(3, 2);
  confirm_name(f.dm, "SHAPE");
  f.run_step([&] { f.utility.save_cursor_file(); });
  ASSERT_EQ(f.utility.state.cursor_name, "SHAPE");
  // With the grid cleared, the cell checked at the end can only have come from the file.
  f.utility.grid.clear();

  f.run_step([&] { f.utility.load_cursor_file(); });
  confirm_name(f.dm, "SHAPE");
  // No record is built for this second save; it writes the pending one from before the load, and
  // the name typed is the one the first save left in the state.
  f.run_step([&] { f.utility.save_cursor_file(); });

  EXPECT_TRUE(qvmouse::is_true(f.utility.state.check_ok));
  EXPECT_FALSE(has_command(f, "ERRO,"));
  EXPECT_EQ(f.utility.grid.cell(2, 3), 1);
  EXPECT_EQ(set_cells(f.utility.grid), 1);
  EXPECT_EQ(std::count(f.commands().begin(), f.commands().end(), "MOUSE,C=C:SHAPE.M"), 2);
}

// ---- Load and save together ----------------------------------------------------------------

// The file's screen mask is no outline the editor would draw; saved unchanged it is written back
// as it was, beside the same cursor mask and the hot spot chosen.
TEST(CursorFile, LoadThenSaveKeepsTheShapeAndTheScreenMask) {
  ScriptedUtility f;
  prepare(f, "SHAPE");
  std::vector<std::uint8_t> original = bytes(68, 0x5A);  // hot spot and screen mask: not the rule's
  std::fill(original.begin() + 36, original.end(), std::uint8_t{0});
  original.at(36 + 2 * 4 + 1) = 0x01;  // row 5, column 8
  f.pc.drive_c.write("SHAPE.M", original);
  f.run_step([&] { f.utility.load_cursor_file(); });
  ASSERT_EQ(f.utility.grid.cell(5, 8), 1);

  f.utility.build_cursor_record(3, 4);
  confirm_name(f.dm, "SHAPE");
  f.run_step([&] { f.utility.save_cursor_file(); });

  std::vector<std::uint8_t> saved = f.pc.drive_c.read("SHAPE.M");
  ASSERT_EQ(saved.size(), 68U);
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin(), saved.begin() + 4),
            (std::vector<std::uint8_t>{0x02, 0x00, 0x03, 0x00}));
  EXPECT_EQ(std::vector<std::uint8_t>(saved.begin() + 4, saved.end()),
            std::vector<std::uint8_t>(original.begin() + 4, original.end()));
}

}  // namespace
