// theme --windows: a Windows cursor scheme, a .cur or .ani for each role and an install.inf that
// copies them and registers the scheme, its registry value a file for each role in Windows'
// order; nothing written for a wrong call.
#include "tool_fixture.h"

namespace {

namespace fs = std::filesystem;
using cursortool_testing::ToolTest;
using testing_support::shape_of;

using WindowsTheme = ToolTest;

std::string text_of(const std::vector<std::uint8_t>& bytes) {
  return {bytes.begin(), bytes.end()};
}

TEST_F(WindowsTheme, AFileForEachRoleAndTheInstaller) {
  cursor::Shape arrow = shape_of({"*#"}, {1, 0});
  cursor::Shape beam = shape_of({"~"}, {0, 0});
  cursor::Shape hand = shape_of({"#*"}, {1, 1});
  std::string a = write_record("A.M", arrow);
  std::string b = write_record("B.M", beam);
  std::string h = write_record("H.M", hand);
  auto result = run({"theme", "--windows", path("Retro"), "left_ptr=" + a, "text=" + b,
                     "Wait=" + a + "," + h, "HAND=" + h, "--delay", "200"});
  ASSERT_EQ(result.status, 0) << result.err;
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(path("Retro"))) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"Arrow.cur", "IBeam.cur", "Wait.ani", "Hand.cur",
                                          "install.inf"}));
  EXPECT_EQ(read_back("Retro/Arrow.cur"), arrow);
  EXPECT_EQ(read_back("Retro/IBeam.cur"), beam) << "a Windows cursor keeps inverted pixels";
  EXPECT_EQ(read_back("Retro/Hand.cur"), hand);
  cursor::AniReading wait = cursor::read_ani_frames(folder.read("Retro/Wait.ani"));
  ASSERT_TRUE(wait.ok()) << wait.error;
  EXPECT_EQ(wait.frames, (std::vector<cursor::Shape>{arrow, hand}));
  EXPECT_EQ(wait.delays_ms, (std::vector<int>{200, 200}));

  std::string inf = text_of(folder.read("Retro/install.inf"));
  EXPECT_EQ(inf.find('\n'), inf.find("\r\n") + 1) << "Windows line ends";
  const std::string dir = "%10%\\%CUR_DIR%\\";
  std::string scheme_line =
      "HKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\",0x00020000,\"";
  scheme_line.append(dir).append("Arrow.cur,,,").append(dir).append("Wait.ani,,").append(dir);
  scheme_line.append("IBeam.cur,,,,,,,,,").append(dir).append("Hand.cur\"\r\n");
  for (const std::string& line :
       {std::string("[DefaultInstall]\r\nCopyFiles = Scheme.Cur\r\nAddReg = Scheme.Reg\r\n"),
        std::string("[DestinationDirs]\r\nScheme.Cur = 10,\"%CUR_DIR%\"\r\n"), scheme_line,
        "HKCU,\"Control Panel\\Cursors\",\"Wait\",0x00020000,\"" + dir + "Wait.ani\"\r\n",
        std::string("[Scheme.Cur]\r\nArrow.cur\r\nWait.ani\r\nIBeam.cur\r\nHand.cur\r\n"),
        std::string("CUR_DIR = \"Cursors\\Retro\"\r\nSCHEME_NAME = \"Retro\"\r\n")}) {
    EXPECT_NE(inf.find(line), std::string::npos) << line << "\n" << inf;
  }
}

TEST_F(WindowsTheme, WrongCallsWriteNothing) {
  std::string a = write_record("A.M", shape_of({"*"}));
  const std::vector<std::tuple<std::vector<std::string>, int, std::string>> cases{
      {{path("S"), "mine=" + a}, 2, "'mine' has no role in a Windows scheme (Arrow, Help, "},
      {{path("S"), "left_ptr=" + a, "Arrow=" + a}, 2, "two cursors for the role Arrow"},
      {{path("S"), "left_ptr=" + a, "--aliases"},
       2,
       "--windows does not go with --aliases, --preview or --inverted"},
      {{path("S"), "left_ptr=" + path("none.M")}, 1, path("none.M") + ": "},
      {{path("a b"), "left_ptr=" + a}, 2, "'a b' is no scheme name (letters, digits and _-.+)"},
  };
  for (const auto& [arguments, status, message] : cases) {
    std::vector<std::string> call{"theme", "--windows"};
    call.insert(call.end(), arguments.begin(), arguments.end());
    auto result = run(call);
    EXPECT_EQ(result.status, status) << message;
    EXPECT_TRUE(result.err.starts_with("qvcursor: " + message)) << result.err;
  }
  EXPECT_EQ(files(), (std::set<std::string>{"A.M"})) << "nothing written";
}

}  // namespace
