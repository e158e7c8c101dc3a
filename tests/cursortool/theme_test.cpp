// qvcursor theme: a folder X loads as a cursor theme, index.theme and cursors/NAME as Xcursor
// files, with the other names as links when asked, mirrored for the left hand; nothing written
// for a wrong call.
#include <unistd.h>

#include "support/run_tool.h"
#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using cursortool_testing::ToolTest;
using testing_support::shape_of;

class Theme : public ToolTest {
 protected:
  std::string theme() const { return path("icons/qv"); }
  std::string cursor_file(const std::string& name) const { return theme() + "/cursors/" + name; }

  cursor::Shape cursor_in_theme(const std::string& name) {
    cursor::Reading reading = cursor::read_cursor(folder.read("icons/qv/cursors/" + name));
    EXPECT_EQ(cursor::detect_format(folder.read("icons/qv/cursors/" + name)),
              cursor::Format::xcursor);
    EXPECT_TRUE(reading.ok()) << name << ": " << reading.error;
    return reading.shape;
  }

  std::set<std::string> cursors() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(theme() + "/cursors")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

TEST_F(Theme, IndexAndOneXcursorFileEach) {
  cursor::Shape arrow = shape_of({"*#", "~"}, {1, 1});
  std::string a = write_record("A.M", arrow);
  std::string b = write_record("B.M", shape_of({"#"}, {0, 0}));
  auto result = run({"theme", theme(), "left_ptr=" + a, "xterm=" + b});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "qvcursor: left_ptr: warning: 1 inverted pixels have no colour in an X "
            "cursor: written black with a white rim (--inverted black|white|outline)\n");
  std::vector<std::uint8_t> index = folder.read("icons/qv/index.theme");
  EXPECT_EQ(std::string(index.begin(), index.end()),
            "[Icon Theme]\nName=qv\nComment=Mouse cursors made with qvcursor\nExample=left_ptr\n"
            "Inherits=Adwaita\n");
  EXPECT_EQ(cursors(), (std::set<std::string>{"left_ptr", "xterm"}));
  EXPECT_EQ(cursor_in_theme("left_ptr"), cursor::kept_by(cursor::Format::xcursor, arrow));
  EXPECT_EQ(cursor_in_theme("xterm"), shape_of({"#"}));
}

TEST_F(Theme, AliasesAreLinksToTheirCursor) {
  std::string a = write_record("A.M", shape_of({"*"}));
  std::string b = write_record("B.M", shape_of({"#"}));
  // A name given is a cursor of its own, never a link.
  auto result = run({"theme", theme(), "left_ptr=" + a, "arrow=" + b, "--aliases"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(cursors(), (std::set<std::string>{"left_ptr", "arrow", "default", "top_left_arrow"}));
  for (const char* alias : {"default", "top_left_arrow"}) {
    EXPECT_EQ(fs::read_symlink(cursor_file(alias)), "left_ptr") << alias;
  }
  EXPECT_FALSE(fs::is_symlink(cursor_file("arrow")));
  EXPECT_EQ(cursor_in_theme("arrow"), shape_of({"#"}));

  auto again = run({"theme", theme(), "left_ptr=" + b, "--aliases", "--force"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(cursor_in_theme("default"), shape_of({"#"}));
}

TEST_F(Theme, ExistingCursorsAndIndexAreKeptUnlessForced) {
  std::string a = write_record("A.M", shape_of({"*"}));
  folder.write_text("icons/qv/index.theme", "[Icon Theme]\nName=Mine\nInherits=Adwaita\n");
  folder.write_text("icons/qv/cursors/default", "mine");
  auto refused = run({"theme", theme(), "left_ptr=" + a, "--aliases"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "qvcursor: " + cursor_file("default") + ": exists already (--force to overwrite it)\n");
  EXPECT_EQ(folder.read("icons/qv/cursors/default"),
            (std::vector<std::uint8_t>{'m', 'i', 'n', 'e'}));
  EXPECT_FALSE(fs::exists(cursor_file("left_ptr"))) << "nothing written";
  auto forced = run({"theme", theme(), "left_ptr=" + a, "--aliases", "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(fs::read_symlink(cursor_file("default")), "left_ptr");
  std::vector<std::uint8_t> index = folder.read("icons/qv/index.theme");
  EXPECT_EQ(std::string(index.begin(), index.end()), "[Icon Theme]\nName=Mine\nInherits=Adwaita\n");
}

// A folder path so long that a cursor's name fits after it but not a link's temporary name
// (".qvcursor-PID-N", of this process): the link fails, and so nothing is written.
TEST_F(Theme, LinkThatCannotBeMadeWritesNothing) {
  constexpr std::size_t longest_path = 4095;  // Linux's PATH_MAX, less its 0 byte
  const std::size_t temporary_size =
      std::string(".qvcursor-" + std::to_string(::getpid()) + "-1").size();
  std::string deep = folder.path().string();
  const std::size_t wanted = longest_path + 1 - temporary_size - std::string("/cursors/").size();
  while (deep.size() < wanted) {
    deep += "/" + std::string(std::min<std::size_t>(200, wanted - deep.size() - 1), 'd');
  }
  ASSERT_EQ(deep.size(), wanted);
  fs::create_directories(deep);
  std::string a = write_record("A.M", shape_of({"*"}));
  auto result = run({"theme", deep, "watch=" + a, "--aliases"});
  EXPECT_EQ(result.status, 1);
  // The link's own error, said once (where files too are written under temporary names, the
  // cursor's file is the first to fail, for the same reason).
  EXPECT_TRUE(result.err == "qvcursor: " + deep +
                                "/cursors/wait: cannot make the link: File name too long\n" ||
              result.err ==
                  "qvcursor: " + deep + "/cursors/watch: cannot write: File name too long\n")
      << result.err;
  EXPECT_FALSE(fs::exists(deep + "/cursors/watch"));
  EXPECT_FALSE(fs::exists(deep + "/index.theme"));
  EXPECT_TRUE(fs::is_empty(deep + "/cursors"));
}

// The theme is named after its folder however the folder is given.
TEST_F(Theme, NamedAfterItsRealFolder) {
  std::string a = write_record("A.M", shape_of({"*"}));
  folder.make_folder("icons/Mine/sub");
  fs::create_directory_symlink(path("icons/Mine"), path("link"));
  const std::vector<std::pair<std::string, std::string>> cases{
      {"icons/Mine", "."}, {"icons/Mine/sub", ".."}, {"", "link"}, {"", "icons/Mine/"}};
  for (const auto& [where, given] : cases) {
    fs::remove(path("icons/Mine/index.theme"));
    auto result =
        testing_support::run_tool("cd " + testing_support::shell_quoted(path(where)) + " && " +
                                  testing_support::shell_quoted(QVCURSOR) + " theme " + given +
                                  " left_ptr=" + testing_support::shell_quoted(a) + " --force");
    EXPECT_EQ(result.status, 0) << given;
    std::vector<std::uint8_t> index = folder.read("icons/Mine/index.theme");
    EXPECT_EQ(std::string(index.begin(), index.end()),
              "[Icon Theme]\nName=Mine\nComment=Mouse cursors made with "
              "qvcursor\nExample=left_ptr\nInherits=Adwaita\n")
        << given;
  }
}

// The picture of a theme picker is the arrow where the theme has it, else its first cursor; the
// theme it inherits from is Adwaita unless named.
TEST_F(Theme, IndexNamesTheExampleAndTheThemeInherited) {
  std::string a = write_record("A.M", shape_of({"*"}));
  struct IndexCase {
    std::vector<std::string> arguments;
    std::string example;
    std::string inherits;
  };
  const std::vector<IndexCase> cases{
      {{"xterm=" + a, "left_ptr=" + a}, "left_ptr", "Adwaita"},
      {{"xterm=" + a, "default=" + a}, "xterm", "Adwaita"},
      {{"xterm=" + a, "default=" + a, "--aliases"}, "left_ptr", "Adwaita"},
      {{"watch=" + a, "--inherits", "DMZ-White"}, "watch", "DMZ-White"},
      {{"watch=" + a, "--inherits=mine,hicolor"}, "watch", "mine,hicolor"},
  };
  for (const IndexCase& c : cases) {
    fs::remove_all(theme());
    std::vector<std::string> arguments{"theme", theme()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    auto result = run(arguments);
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::uint8_t> index = folder.read("icons/qv/index.theme");
    EXPECT_EQ(std::string(index.begin(), index.end()),
              "[Icon Theme]\nName=qv\nComment=Mouse cursors made with qvcursor\nExample=" +
                  c.example + "\nInherits=" + c.inherits + "\n")
        << c.arguments.back();
  }
}

// Every name of a row of the table links to the first of the row given, in the row's order.
TEST_F(Theme, AliasesLinkEveryNameOfARowToTheOneGiven) {
  std::string a = write_record("A.M", shape_of({"*"}));
  std::string b = write_record("B.M", shape_of({"#"}));
  auto result = run({"theme", theme(), "default=" + a, "pointer=" + b, "hand1=" + a, "--aliases"});
  ASSERT_EQ(result.status, 0) << result.err;
  const std::vector<std::pair<std::string, std::string>> links{
      {"left_ptr", "default"},
      {"arrow", "default"},
      {"top_left_arrow", "default"},
      {"hand2", "pointer"},
      {"hand", "pointer"},
      {"pointing_hand", "pointer"},
      {"e29285e634086352946a0e7090d73106", "pointer"},
      {"9d800788f1b08800ae810202380a0822", "pointer"}};
  for (const auto& [link, target] : links) {
    EXPECT_EQ(fs::read_symlink(cursor_file(link)), target) << link;
  }
  EXPECT_FALSE(fs::is_symlink(cursor_file("hand1"))) << "given";
  EXPECT_EQ(cursors().size(), 3 + links.size());
}

// --left-handed mirrors each shape with its hot spot, but those the table keeps; a name it does
// not know is mirrored.
TEST_F(Theme, LeftHandedMirrorsButWhatTheNamesKeep) {
  cursor::Shape arrow = shape_of({"*#", "*"}, {1, 0});
  std::string a = write_record("A.M", arrow);
  auto result = run({"theme", theme(), "left_ptr=" + a, "xterm=" + a, "mine=" + a,
                     "sb_left_arrow=" + a, "ew-resize=" + a, "--left-handed", "--aliases"});
  ASSERT_EQ(result.status, 0) << result.err;
  cursor::Shape mirrored = shape_of({"..............#*", "...............*"}, {14, 0});
  for (const char* name : {"left_ptr", "default", "mine"}) {
    EXPECT_EQ(cursor_in_theme(name), mirrored) << name;
  }
  for (const char* name : {"xterm", "text", "sb_left_arrow", "ew-resize", "col-resize"}) {
    EXPECT_EQ(cursor_in_theme(name), arrow) << name;
  }
}

// NAME=F1,F2,... is an animation, each frame read as a file of its own; a file whose name holds a
// comma is still one cursor.
TEST_F(Theme, FramesOfAnAnimation) {
  std::string a = write_record("A.M", shape_of({"*"}));
  std::string b = write_record("B.M", shape_of({"#"}));
  std::string comma = write_record("C,D.M", shape_of({"**"}));
  auto result = run({"theme", theme(), "watch=" + a + "," + b + "," + a, "xterm=" + comma});
  ASSERT_EQ(result.status, 0) << result.err;
  std::vector<std::uint8_t> watch = folder.read("icons/qv/cursors/watch");
  EXPECT_EQ(watch.at(12), 15) << "5 sizes of 3 frames";
  EXPECT_EQ(cursor_in_theme("watch"), shape_of({"*"})) << "read: the first frame";
  EXPECT_EQ(cursor_in_theme("xterm"), shape_of({"**"}));
  auto missing = run({"theme", theme(), "watch=" + a + "," + path("none.M"), "--force"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find(path("none.M")), std::string::npos) << missing.err;
  EXPECT_EQ(run({"theme", theme(), "watch=" + a, "--delay", "0"}).status, 2);
}

TEST_F(Theme, WrongCallsWriteNothing) {
  std::string a = write_record("A.M", shape_of({"*"}));
  folder.write_text("bad.txt", "not a cursor at all\n");
  struct WrongCase {
    std::vector<std::string> arguments;
    int status;
    std::string message;
  };
  const std::vector<WrongCase> cases{
      {{"left_ptr"}, 2, "theme takes NAME=FILE after DIR, not 'left_ptr'"},
      {{"left_ptr="}, 2, "theme takes NAME=FILE after DIR, not 'left_ptr='"},
      {{"../up=" + a}, 2, "'../up' is no cursor name (letters, digits and _-.+)"},
      {{"a/b=" + a}, 2, "'a/b' is no cursor name (letters, digits and _-.+)"},
      {{".hidden=" + a}, 2, "'.hidden' is no cursor name (letters, digits and _-.+)"},
      {{"x=" + a, "x=" + a}, 2, "the cursor x is named twice"},
      {{"x=" + path("bad.txt")}, 1, path("bad.txt") + ": not a cursor file"},
      {{"x=" + a, "--flip-h"}, 2, "--flip-h does not go with theme"},
      {{"x=" + a, "--inherits", "a b"},
       2,
       "--inherits takes a theme's name (letters, digits and _-.+), not 'a b'"},
      {{"x=" + a, "--inherits", "x,"},
       2,
       "--inherits takes a theme's name (letters, digits and _-.+), not 'x,'"},
      {{"x=" + a, "--inherits=a\nb"},
       2,
       "--inherits takes a theme's name (letters, digits and _-.+), not 'a\\x0Ab'"},
  };
  for (const WrongCase& c : cases) {
    std::vector<std::string> arguments{"theme", theme()};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    auto result = run(arguments);
    EXPECT_EQ(result.status, c.status) << c.message;
    EXPECT_TRUE(result.err.starts_with("qvcursor: " + c.message + "\n")) << result.err;
    EXPECT_FALSE(fs::exists(path("icons"))) << c.message;
  }
}

}  // namespace
