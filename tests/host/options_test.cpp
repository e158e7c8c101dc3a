/*
 * Checks how the command line and the QV_ variables together become the machine's options. Most
 * tests set variables through the fixture, call parse, and compare the options, the error text and
 * the arguments left for the program. Variables belong to the whole process, so the fixture clears
 * them around each test, and tests that go through several values clear them in between. The last
 * two tests tie the help text to the parser, so that neither can change alone unnoticed.
 */
#include "host/options.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A variable that a test sets must be listed here, or its value stays for the tests that run later
// in the same process.
constexpr std::array<const char*, 10> machine_variables = {
    "QV_DRIVES",         "QV_ADAPTER",   "QV_NO_DISPLAY_MANAGER", "QV_TRACE",
    "QV_DUMP_SCREEN",    "QV_FORMS_DIR", "QV_NO_FORMS_FALLBACK",  "QV_FRONT_END",
    "QV_SCREENSHOT_DIR", "QV_GRAPHICS"};

// Each test starts and ends with none of the machine's variables set.
struct OptionsFixture : ::testing::Test {
  // Clearing first shields the test from variables set in the shell that started it; the
  // destructor clears what the test itself set.
  OptionsFixture() { clear(); }
  ~OptionsFixture() override { clear(); }
  static void clear() {
    for (const char* name : machine_variables) {
      unsetenv(name);
    }
  }
  static void set(const char* name, const char* value) { setenv(name, value, 1); }

  // Puts a program name in front, as a real argv has one. The pointers in argv refer to the
  // strings in arguments, which is taken by value and not changed again after the pointers are
  // collected, so they stay valid through the call.
  static host::ParsedCommandLine parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "qvmouse");
    std::vector<const char*> argv;
    argv.reserve(arguments.size());
    for (const std::string& argument : arguments) {
      argv.push_back(argument.c_str());
    }
    return host::parse_command_line(static_cast<int>(argv.size()), argv.data());
  }
};

// Turns the mappings into pairs that gtest can compare and print, keeping their order, which some
// tests depend on.
std::vector<std::pair<char, std::string>> drives_of(const host::MachineOptions& options) {
  std::vector<std::pair<char, std::string>> drives;
  for (const host::DriveMapping& drive : options.drives) {
    drives.emplace_back(drive.letter, drive.host_folder.string());
  }
  return drives;
}

// An empty error means success here and in the other tests; the values below are the ones that
// hold when neither an option nor a variable says otherwise.
TEST_F(OptionsFixture, NothingGivenMeansTheDefaultMachine) {
  const host::ParsedCommandLine parsed = parse({});
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options.drives.empty());
  EXPECT_EQ(parsed.options.adapter, pc::Adapter::vga);
  EXPECT_EQ(parsed.options.front_end, host::FrontEndKind::terminal);
  EXPECT_TRUE(parsed.options.screenshot_dir.empty());
  EXPECT_TRUE(parsed.options.display_manager);
  EXPECT_TRUE(parsed.options.forms_fallback);
  EXPECT_TRUE(parsed.options.trace_file.empty());
  EXPECT_TRUE(parsed.options.dump_screen.empty());
  EXPECT_TRUE(parsed.options.forms_dir.empty());
  EXPECT_FALSE(parsed.options.show_help);
  EXPECT_FALSE(parsed.options.show_version);
  EXPECT_TRUE(parsed.program_arguments.empty());
}

// Values are given both as the next argument and after an equals sign. The drive letter d comes
// back as D, and --help and --version are only recorded, so the options around them are still
// parsed.
TEST_F(OptionsFixture, EveryOptionInBothSpellings) {
  const host::ParsedCommandLine parsed =
      parse({"--drive", "d=/srv/cursors", "--drive=E=/tmp", "--adapter", "hercules",
             "--no-display-manager", "--trace=/tmp/t.log", "--dump-screen", "/tmp/s.txt",
             "--forms-dir", "/opt/forms", "--no-forms-fallback", "--window",
             "--screenshot-dir=/tmp/shots", "--help", "--version"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(drives_of(parsed.options),
            (std::vector<std::pair<char, std::string>>{{'D', "/srv/cursors"}, {'E', "/tmp"}}));
  EXPECT_EQ(parsed.options.adapter, pc::Adapter::hercules);
  EXPECT_FALSE(parsed.options.display_manager);
  EXPECT_EQ(parsed.options.trace_file, "/tmp/t.log");
  EXPECT_EQ(parsed.options.dump_screen, "/tmp/s.txt");
  EXPECT_EQ(parsed.options.forms_dir, "/opt/forms");
  EXPECT_FALSE(parsed.options.forms_fallback);
  EXPECT_EQ(parsed.options.front_end, host::FrontEndKind::window);
  EXPECT_EQ(parsed.options.screenshot_dir, "/tmp/shots");
  EXPECT_TRUE(parsed.options.show_help);
  EXPECT_TRUE(parsed.options.show_version);
}

struct ArgumentsCase {
  std::vector<std::string> arguments;
  // What is left for the program once the machine's own options are taken out.
  std::vector<std::string> program_arguments;
};

// The first "--" is dropped and what follows goes to the program as it is: A, --, --adapter, cga
// leaves A, --adapter, cga. Arguments with a single dash are not the machine's, and an empty
// argument is kept, not skipped.
TEST_F(OptionsFixture, MachineOptionsStandAnywhereUntilDoubleDash) {
  const std::vector<ArgumentsCase> cases = {
      {{"D:\\"}, {"D:\\"}},
      {{"--adapter", "ega", "C:\\FORMS", "--adapter", "cga"}, {"C:\\FORMS"}},
      {{"A", "--no-display-manager", "B"}, {"A", "B"}},
      {{"A", "--", "--adapter", "cga"}, {"A", "--adapter", "cga"}},
      {{"--", "--help"}, {"--help"}},
      {{"--no-display-manager", "--"}, {}},
      {{"-x", "y"}, {"-x", "y"}},
      {{"a,b", ""}, {"a,b", ""}},
  };
  for (const ArgumentsCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const host::ParsedCommandLine parsed = parse(c.arguments);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.program_arguments, c.program_arguments);
    // Also covers the case where --help stands after the double dash and so belongs to the
    // program.
    EXPECT_FALSE(parsed.options.show_help);
  }
}

// The later folder takes the place of the earlier one instead of being added at the end: D=/one,
// C=/c, d=/two gives D with /two first, then C.
TEST_F(OptionsFixture, ALaterDriveOfTheSameLetterReplacesTheEarlier) {
  const host::ParsedCommandLine parsed =
      parse({"--drive", "D=/one", "--drive", "C=/c", "--drive", "d=/two"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(drives_of(parsed.options),
            (std::vector<std::pair<char, std::string>>{{'D', "/two"}, {'C', "/c"}}));
}

struct ErrorCase {
  std::vector<std::string> arguments;
  // A part that the message must contain; the rest of the wording is left open.
  std::string error_part;
};

// A missing value, an empty value and an unknown name each have their own message. Adapter names
// and options are matched with their case, so VGA and --Headless are refused, and a flag given a
// value, as in --window=yes, counts as an unknown option.
TEST_F(OptionsFixture, WrongOptionsGiveAClearMessageAndNoProgramArguments) {
  const std::vector<ErrorCase> cases = {
      {{"--drive"}, "--drive needs a value"},
      {{"--drive", "1=/x"}, "letter A to Z, not '1=/x'"},
      {{"--drive", "D/x"}, "letter A to Z, not 'D/x'"},
      {{"--drive", "DD=/x"}, "letter A to Z"},
      {{"--drive", "D="}, "drive D: has no folder"},
      {{"--drive="}, "letter A to Z"},
      {{"--adapter", "mda"}, "unknown adapter 'mda' (vga, ega, cga or hercules)"},
      {{"--adapter", "VGA"}, "unknown adapter 'VGA'"},
      {{"--adapter"}, "--adapter needs a value"},
      {{"--trace"}, "--trace needs a value"},
      {{"--trace="}, "--trace needs a file or folder"},
      {{"--dump-screen"}, "--dump-screen needs a value"},
      {{"--forms-dir="}, "--forms-dir needs a file or folder"},
      {{"--screenshot-dir"}, "--screenshot-dir needs a value"},
      {{"--graphics", "png"}, "unknown graphics 'png' (auto, sixel, kitty or blocks)"},
      {{"--graphics"}, "--graphics needs a value"},
      {{"--window=yes"}, "unknown option '--window=yes'"},
      {{"--colour", "x"}, "unknown option '--colour'"},
      {{"--help=yes"}, "unknown option '--help=yes'"},
      {{"--adapter", "ega", "--bogus", "DIR"}, "unknown option '--bogus'"},
      {{"DIR", "--bogus"}, "unknown option '--bogus'"},
      {{"DIR", "--adapter"}, "--adapter needs a value"},
      {{"--keys"}, "--keys needs a value"},
      {{"--keys-file="}, "--keys-file needs a file or folder"},
      {{"--headless=yes"}, "unknown option '--headless=yes'"},
      {{"--Headless"}, "unknown option '--Headless'"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const host::ParsedCommandLine parsed = parse(c.arguments);
    EXPECT_NE(parsed.error.find(c.error_part), std::string::npos) << parsed.error;
    // Holds even when an argument such as DIR came before the wrong option, so a caller never gets
    // half a command line.
    EXPECT_TRUE(parsed.program_arguments.empty());
  }
}

// Drives are separated by semicolons. Empty parts, from ";;" or a semicolon at the end, are
// skipped, and a space inside a folder name is kept, so "d=/srv;;E=/tmp/x y;" gives two drives.
TEST_F(OptionsFixture, EnvironmentVariablesSetTheMachine) {
  set("QV_DRIVES", "d=/srv;;E=/tmp/x y;");
  set("QV_ADAPTER", "cga");
  set("QV_NO_DISPLAY_MANAGER", "1");
  set("QV_TRACE", "/tmp/trace.log");
  set("QV_DUMP_SCREEN", "/tmp/screen.txt");
  set("QV_FORMS_DIR", "/opt/forms");
  set("QV_NO_FORMS_FALLBACK", "1");
  set("QV_FRONT_END", "window");
  set("QV_SCREENSHOT_DIR", "/tmp/shots");
  const host::ParsedCommandLine parsed = parse({"DIR"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(drives_of(parsed.options),
            (std::vector<std::pair<char, std::string>>{{'D', "/srv"}, {'E', "/tmp/x y"}}));
  EXPECT_EQ(parsed.options.adapter, pc::Adapter::cga);
  EXPECT_FALSE(parsed.options.display_manager);
  EXPECT_EQ(parsed.options.trace_file, "/tmp/trace.log");
  EXPECT_EQ(parsed.options.dump_screen, "/tmp/screen.txt");
  EXPECT_EQ(parsed.options.forms_dir, "/opt/forms");
  EXPECT_FALSE(parsed.options.forms_fallback);
  EXPECT_EQ(parsed.options.front_end, host::FrontEndKind::window);
  EXPECT_EQ(parsed.options.screenshot_dir, "/tmp/shots");
  EXPECT_EQ(parsed.program_arguments, (std::vector<std::string>{"DIR"}));
}

// Drives are merged by letter, not replaced as a whole: the option changes D, while E from the
// variable stays.
TEST_F(OptionsFixture, TheCommandLineOverridesTheEnvironment) {
  set("QV_DRIVES", "D=/from/env;E=/env/e");
  set("QV_ADAPTER", "cga");
  set("QV_TRACE", "/env/trace");
  const host::ParsedCommandLine parsed =
      parse({"--drive", "D=/from/line", "--adapter", "ega", "--trace", "/line/trace"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(drives_of(parsed.options),
            (std::vector<std::pair<char, std::string>>{{'D', "/from/line"}, {'E', "/env/e"}}));
  EXPECT_EQ(parsed.options.adapter, pc::Adapter::ega);
  EXPECT_EQ(parsed.options.trace_file, "/line/trace");
}

struct FlagCase {
  const char* value;
  // Expected for forms_fallback as well, since the loop gives both variables the same value.
  bool display_manager;
};

// Both variables switch something off, so a value that counts as set makes the option false. Any
// text but "0" does so, even "yes"; an empty variable acts as if it were not set.
TEST_F(OptionsFixture, OnlyAnEmptyOrZeroFlagVariableLeavesTheDefault) {
  for (const FlagCase& c :
       {FlagCase{"1", false}, FlagCase{"yes", false}, FlagCase{"0", true}, FlagCase{"", true}}) {
    SCOPED_TRACE(c.value);
    set("QV_NO_DISPLAY_MANAGER", c.value);
    set("QV_NO_FORMS_FALLBACK", c.value);
    const host::ParsedCommandLine parsed = parse({});
    EXPECT_EQ(parsed.options.display_manager, c.display_manager);
    EXPECT_EQ(parsed.options.forms_fallback, c.display_manager);
  }
}

// The message starts with the variable's name, so the user can tell a wrong variable from a wrong
// option.
TEST_F(OptionsFixture, WrongEnvironmentValuesNameTheVariable) {
  set("QV_ADAPTER", "mono");
  EXPECT_NE(parse({}).error.find("QV_ADAPTER: unknown adapter 'mono'"), std::string::npos);
  // Without this the wrong adapter would still be set for the next parse, and its error could hide
  // the one wanted.
  clear();
  set("QV_DRIVES", "D=/ok;7=/bad");
  // One wrong entry is enough to fail the whole variable, even after a good one.
  EXPECT_NE(parse({}).error.find("QV_DRIVES: a drive is written X=FOLDER"), std::string::npos);
  clear();
  set("QV_FRONT_END", "sdl");
  EXPECT_NE(
      parse({}).error.find("QV_FRONT_END: unknown front end 'sdl' (terminal, window or headless)"),
      std::string::npos);
  set("QV_FRONT_END", "terminal");
  // The parser reads the variable anew at each call, so a corrected value takes effect at once.
  EXPECT_EQ(parse({}).options.front_end, host::FrontEndKind::terminal);
}

struct FrontEndCase {
  // Null leaves the variable unset, which is a different case from the empty string, though both
  // must give the default.
  const char* variable;  // QV_FRONT_END, or null
  std::vector<std::string> arguments;
  host::FrontEndKind kind;
  bool chosen;  // false: headless when standard input is not a terminal
};

// An option beats the variable, and among options the last one wins: --headless --window gives the
// window. An empty variable does not count as a choice, so chosen stays false although the kind is
// terminal, the same kind that --terminal gives with chosen true.
TEST_F(OptionsFixture, TheFrontEndComesFromItsOptionOrVariableTheLastOptionWinning) {
  const std::vector<FrontEndCase> cases = {
      {nullptr, {}, host::FrontEndKind::terminal, false},
      {nullptr, {"--headless"}, host::FrontEndKind::headless, true},
      {nullptr, {"--terminal"}, host::FrontEndKind::terminal, true},
      {nullptr, {"--headless", "--window"}, host::FrontEndKind::window, true},
      {"headless", {}, host::FrontEndKind::headless, true},
      {"window", {}, host::FrontEndKind::window, true},
      {"", {}, host::FrontEndKind::terminal, false},
      {"headless", {"--terminal"}, host::FrontEndKind::terminal, true},
  };
  for (const FrontEndCase& c : cases) {
    SCOPED_TRACE(std::string(c.variable ? c.variable : "(unset)") + " " +
                 ::testing::PrintToString(c.arguments));
    // Rows with a null variable rely on this; otherwise they would see the value set by the row
    // before.
    clear();
    if (c.variable != nullptr) {
      set("QV_FRONT_END", c.variable);
    }
    const host::ParsedCommandLine parsed = parse(c.arguments);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.front_end, c.kind);
    EXPECT_EQ(parsed.options.front_end_chosen, c.chosen);
  }
  set("QV_FRONT_END", "Headless");
  // Names in variables are matched with their case, as they are in options.
  EXPECT_NE(parse({}).error.find("QV_FRONT_END: unknown front end 'Headless'"), std::string::npos);
}

struct GraphicsCase {
  const char* variable;  // QV_GRAPHICS, or null
  std::vector<std::string> arguments;
  pc::terminal::GraphicsChoice choice;
};

// The option wins over the variable even when it asks for the default: kitty in the variable and
// auto on the command line give automatic.
TEST_F(OptionsFixture, TheTerminalsGraphicsComeFromTheOptionOrItsVariable) {
  using pc::terminal::GraphicsChoice;
  const std::vector<GraphicsCase> cases = {
      {nullptr, {}, GraphicsChoice::automatic},
      {nullptr, {"--graphics", "sixel"}, GraphicsChoice::sixel},
      {nullptr, {"--graphics=kitty"}, GraphicsChoice::kitty},
      {nullptr, {"--graphics", "blocks"}, GraphicsChoice::blocks},
      {"blocks", {}, GraphicsChoice::blocks},
      {"kitty", {"--graphics", "auto"}, GraphicsChoice::automatic},
      {"", {}, GraphicsChoice::automatic},
  };
  for (const GraphicsCase& c : cases) {
    SCOPED_TRACE(std::string(c.variable ? c.variable : "(unset)") + " " +
                 ::testing::PrintToString(c.arguments));
    // Takes away the value of the previous row, so that a null variable really means unset.
    clear();
    if (c.variable != nullptr) {
      set("QV_GRAPHICS", c.variable);
    }
    const host::ParsedCommandLine parsed = parse(c.arguments);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.graphics, c.choice);
  }
  set("QV_GRAPHICS", "Sixel");
  EXPECT_NE(parse({}).error.find("QV_GRAPHICS: unknown graphics 'Sixel'"), std::string::npos);
}

// Texts and files share one list in the order given, so a script can mix them. An empty --keys=
// still adds an entry and is not an error, unlike an empty --keys-file=.
TEST_F(OptionsFixture, KeyScriptsKeepTheirOrderAndRawIsAFlag) {
  const host::ParsedCommandLine parsed =
      parse({"--keys", "ESC", "--keys-file=/tmp/k", "--keys=", "--raw", "--keys", "RET"});
  ASSERT_EQ(parsed.error, "");
  std::vector<std::string> sources;
  for (const host::KeySource& source : parsed.options.keys) {
    // The prefix puts kind and content into one string, so a single comparison covers order, kind
    // and text.
    sources.push_back((source.from_file ? "file " : "text ") + source.text_or_file);
  }
  EXPECT_EQ(sources, (std::vector<std::string>{"text ESC", "file /tmp/k", "text ", "text RET"}));
  EXPECT_TRUE(parsed.options.raw_answers);
  EXPECT_FALSE(parse({}).options.raw_answers);
}

TEST(OptionsHelp, NamesEveryOptionAndVariable) {
  const std::string help = host::machine_options_help();
  // Some entries include the placeholder of the value, such as "--trace FILE", so the help must
  // also show that the option takes one.
  for (const char* word : {"--drive X=DIR",
                           "--adapter",
                           "vga",
                           "ega",
                           "cga",
                           "hercules",
                           "--no-display-manager",
                           "--trace FILE",
                           "--dump-screen FILE",
                           "--forms-dir DIR",
                           "--no-forms-fallback",
                           "--help",
                           "--version",
                           "QV_DRIVES",
                           "QV_ADAPTER",
                           "QV_NO_DISPLAY_MANAGER",
                           "QV_TRACE",
                           "QV_DUMP_SCREEN",
                           "QV_FORMS_DIR",
                           "QV_NO_FORMS_FALLBACK",
                           "--window",
                           "--screenshot-dir DIR",
                           "QV_FRONT_END",
                           "QV_SCREENSHOT_DIR",
                           "--headless",
                           "--terminal",
                           "--keys SCRIPT",
                           "--keys-file FILE",
                           "--raw",
                           "QV_FRONT_END=terminal|window|headless",
                           "--graphics MODE",
                           "QV_GRAPHICS",
                           "Exit status"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
}

// Every option the help lists is one the parser takes, with the value the help names; a help
// line for an option that does not exist, or an option the help calls a flag that wants a
// value, shows here.
TEST_F(OptionsFixture, EveryOptionOfTheHelpIsTakenAsTheHelpWritesIt) {
  std::istringstream help(host::machine_options_help());
  int listed = 0;
  for (std::string line; std::getline(help, line);) {
    // Only lines indented by two spaces and starting with two dashes describe an option; other
    // lines, such as those for variables, are passed over.
    if (!line.starts_with("  --")) {
      continue;
    }
    std::istringstream words(line);
    std::string name;
    std::string value;
    words >> name;
    // Looks for the next word after the indent and the name. For "  --trace FILE" the search
    // starts at 9 and finds FILE at 10, which is below 25 and so a value. A word at 25 or later is
    // taken as the description, and npos, when nothing follows, is far above 25 too.
    const std::size_t value_at = line.find_first_not_of(' ', 2 + name.size());
    if (value_at < 25) {
      words >> value;
    }
    SCOPED_TRACE(line);
    std::vector<std::string> arguments{name};
    if (!value.empty()) {
      arguments.push_back(value);
    }
    // Shows whether the option took as many words as the help says. A flag that wanted a value
    // would swallow this word, and an option that took none would leave its placeholder in front
    // of it.
    arguments.emplace_back("PROGRAM-ARGUMENT");
    const host::ParsedCommandLine parsed = parse(arguments);
    EXPECT_EQ(parsed.error.find("unknown option"), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find("needs a value"), std::string::npos) << parsed.error;
    // The placeholder is passed literally and may not be a valid value, such as a word that is no
    // adapter's name. An error about the value itself is therefore allowed, and the arguments are
    // compared only when there is none.
    if (parsed.error.empty()) {
      EXPECT_EQ(parsed.program_arguments, std::vector<std::string>{"PROGRAM-ARGUMENT"});
    }
    ++listed;
  }
  // Guards the filter above: if the layout of the help changed, lines could be skipped and the
  // loop would pass without checking them. A new option in the help needs this number raised.
  EXPECT_EQ(listed, 18);
}

}  // namespace
