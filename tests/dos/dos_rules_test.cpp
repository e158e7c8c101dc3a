// The DOS rules alone: names, wildcard patterns, path resolution, error numbers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/dos_path.h"
#include "pc/dos/error_numbers.h"

namespace {

using namespace pc::dos_rules;

// An empty optional means that the name must be refused, which is different from a canonical name
// that happens to be wrong.
struct NameCase {
  std::string text;
  std::optional<std::string> canonical;
};

// An accepted name comes back in upper case, with at most eight characters before the dot and
// three after it. A single trailing dot is dropped, so "NAME." becomes "NAME", and bytes above 127
// pass through unchanged. Wildcards, separators, blanks and control characters are refused here;
// patterns go through wildcard_pattern instead.
TEST(DosNames, CanonicalFormOrRefusal) {
  const std::vector<NameCase> cases = {
      {"arrow.m", "ARROW.M"},
      {"ARROW.M", "ARROW.M"},
      {"Qvmouse.Lbr", "QVMOUSE.LBR"},
      {"ABCDEFGH.IJK", "ABCDEFGH.IJK"},
      {"A", "A"},
      {"NAME.", "NAME"},
      {"$~!#%&'().@^_", std::nullopt},  // the punctuation is fine, the base is too long
      {"$~!#%&'(", "$~!#%&'("},
      {"A-B_C{}.`@^", "A-B_C{}.`@^"},
      {"\x80\xE9.M", "\x80\xE9.M"},
      {"ABCDEFGHI.M", std::nullopt},
      {"A.MMMM", std::nullopt},
      {"A.B.C", std::nullopt},
      {".M", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"..", std::nullopt},
      {"A B.M", std::nullopt},
      {"A*.M", std::nullopt},
      {"A?.M", std::nullopt},
      {"A+B", std::nullopt},
      {"A,B", std::nullopt},
      {"A;B", std::nullopt},
      {"A=B", std::nullopt},
      {"A[B]", std::nullopt},
      {"A|B", std::nullopt},
      {"A<B>", std::nullopt},
      {"A\"B", std::nullopt},
      {"A:B", std::nullopt},
      {"A\\B", std::nullopt},
      {"A/B", std::nullopt},
      {std::string("A\0B", 3), std::nullopt},
      {"A\tB", std::nullopt},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE("name \"" + c.text + "\"");
    EXPECT_EQ(canonical_name(c.text), c.canonical);
  }
}

// The part before the dot decides alone: "NUL.M" is still the device, while "NU.L" is a file
// because its base is "NU". The near misses also check that the whole base must match, as with
// "NULL", and that a port needs a number in range, as "LPT" and "COM5" show.
TEST(DosNames, DeviceNamesWhateverTheExtension) {
  for (const char* name : {"NUL", "NUL.M", "CON", "PRN.TXT", "AUX", "COM1", "LPT3", "CLOCK$"}) {
    EXPECT_TRUE(is_device_name(name)) << name;
  }
  for (const char* name : {"NULL", "CONS.M", "COM5", "LPT", "ARROW.M", "NU.L"}) {
    EXPECT_FALSE(is_device_name(name)) << name;
  }
}

// The pattern may be in lower case, since wildcard_pattern takes it as typed; the name must
// already be canonical.
struct PatternCase {
  std::string pattern;
  std::string name;  // canonical
  bool matches;
};

TEST(DosNames, WildcardPatternsMatchBlankFilledNames) {
  const std::vector<PatternCase> cases = {
      {"*.*", "ARROW.M", true},
      {"*.*", "NOEXT", true},
      {"*.M", "ARROW.M", true},
      {"*.M", "ARROW.MM", false},
      {"*.M", "ARROW", false},
      {"*", "ARROW", true},  // no extension in the pattern: blanks only
      {"*", "ARROW.M", false},
      {"A?ROW.M", "ARROW.M", true},
      {"A?ROW.M", "AXROW.M", true},
      {"A?ROW.M", "ARRO.M", false},
      {"arrow.m", "ARROW.M", true},
      {"AR*", "ARROW", true},
      {"AR*.*", "ABROW.M", false},
      {"????????.M", "AB.M", true},  // "?" also matches the padding blanks
      {"ARROW.M", "ARROWS.M", false},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.pattern + " against " + c.name);
    const std::optional<FcbName> pattern = wildcard_pattern(c.pattern);
    // This has to be an assertion that ends the test, because the next line dereferences the
    // pattern.
    ASSERT_TRUE(pattern);
    EXPECT_EQ(matches(*pattern, to_fcb_name(c.name)), c.matches);
  }
  // A pattern keeps the limits of a name: a base must be there, there is one dot at most, and
  // neither part may be too long.
  for (const char* refused : {"", ".M", "A.B.C", "ABCDEFGHI.M", "A.MMMM", "A+.M"}) {
    EXPECT_FALSE(wildcard_pattern(refused)) << refused;
  }
}

// Both fields have a fixed width and hold no dot. A name without an extension gets three blanks
// there, which is what lets a pattern without an extension match it.
TEST(DosNames, FcbNameIsBlankFilled) {
  const FcbName name = to_fcb_name("AB.M");
  EXPECT_EQ(std::string(name.base.begin(), name.base.end()), "AB      ");
  EXPECT_EQ(std::string(name.extension.begin(), name.extension.end()), "M  ");
  const FcbName bare = to_fcb_name("ABCDEFGH");
  EXPECT_EQ(std::string(bare.extension.begin(), bare.extension.end()), "   ");
}

// The current directory is a list of canonical names from the root down, and an empty list is the
// root itself.
struct PathCase {
  std::string text;
  std::vector<std::string> current;     // current directory of the path's drive
  std::optional<std::string> resolved;  // drive letter and directory text, or refused
};

// Turns the resolved drive and names back into one text, so that a case can be compared as a
// string. 'C' is the drive for a path that names none; a letter in the path wins over it, and the
// current directory passed in then belongs to that drive: "d:x" with SUB gives D:\SUB\X.
std::optional<std::string> resolved_text(const std::string& text,
                                         const std::vector<std::string>& current) {
  const std::optional<DosPath> path = resolve_path(text, 'C', current);
  if (!path) {
    return std::nullopt;
  }
  return std::string(1, path->drive) + ':' + directory_text(path->names);
}

// A path that starts with a separator ignores the current directory; other paths continue from it,
// even after a drive letter. So from \UTIL\MOUSE, "C:" alone means that directory, while "C:\"
// means the root. Either slash separates, doubled or trailing separators add no name, and one bad
// name anywhere refuses the whole path.
TEST(DosPaths, ResolveAgainstTheCurrentDirectory) {
  const std::vector<std::string> util_mouse = {"UTIL", "MOUSE"};
  const std::vector<PathCase> cases = {
      {"C:\\UTIL\\ARROW.M", {}, "C:\\UTIL\\ARROW.M"},
      {"c:/util/arrow.m", {}, "C:\\UTIL\\ARROW.M"},
      {"C:ARROW.M", util_mouse, "C:\\UTIL\\MOUSE\\ARROW.M"},
      {"ARROW.M", util_mouse, "C:\\UTIL\\MOUSE\\ARROW.M"},
      {"..\\X.M", util_mouse, "C:\\UTIL\\X.M"},
      {"\\X.M", util_mouse, "C:\\X.M"},
      {"C:", util_mouse, "C:\\UTIL\\MOUSE"},
      {"C:\\", util_mouse, "C:\\"},
      {"C:\\UTIL\\", {}, "C:\\UTIL"},
      {"C:\\UTIL\\\\MOUSE", {}, "C:\\UTIL\\MOUSE"},
      {"C:\\.\\UTIL\\.", {}, "C:\\UTIL"},
      {"D:\\X", {}, "D:\\X"},
      {"d:x", {"SUB"}, "D:\\SUB\\X"},
      // ".." never climbs above the root.
      {"..", {}, "C:\\"},
      {"C:\\..\\..", {}, "C:\\"},
      {"C:\\.\\..", {}, "C:\\"},
      {"..\\..\\..\\ETC\\PASSWD", util_mouse, "C:\\ETC\\PASSWD"},
      {"/etc/passwd", util_mouse, "C:\\ETC\\PASSWD"},
      {"C:\\UTIL\\..\\..\\X", {}, "C:\\X"},
      // Names and paths that DOS refuses.
      {"...", {}, std::nullopt},
      {"C:\\A\\...\\B", {}, std::nullopt},
      {"C:\\LONGFILENAME.M", {}, std::nullopt},
      {"C:\\UTIL\\A.B.C", {}, std::nullopt},
      {"C:\\A B", {}, std::nullopt},
      {"C:\\*.M", {}, std::nullopt},
      {"1:\\X", {}, std::nullopt},
      {"::X", {}, std::nullopt},
      {"C:X:Y", {}, std::nullopt},
      {std::string("C:\\A\0B", 6), {}, std::nullopt},
      {std::string("C:\\A\nB"), {}, std::nullopt},
      {std::string("C:\\A\x7F"), {}, std::nullopt},
      {"C:\\" + std::string(62, 'A'), {}, std::nullopt},  // 65 characters
      {"C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH",
       {},
       "C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH"},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE("path \"" + c.text + "\"");
    EXPECT_EQ(resolved_text(c.text, c.current), c.resolved);
  }
}

TEST(DosPaths, ResolvedPathBeyondSixtyFourCharactersIsRefused) {
  // Each piece is short, but together with the current directory the path grows too long.
  const std::vector<std::string> deep(6, "ABCDEFGH");   // "\ABCDEFGH" six times: 54 characters
  // The count starts at the leading backslash and leaves out the drive letter and colon: 54 for
  // the directory, 1 for the separator and 9 for the name make 64, the longest path accepted.
  EXPECT_TRUE(resolve_path("ABCDEFG.M", 'C', deep));    // 64 characters in all
  EXPECT_FALSE(resolve_path("ABCDEFGH.M", 'C', deep));  // 65
}

// The same path is accepted or refused depending on the last argument, so a caller that wants a
// pattern must ask for it. Even then a wildcard in a folder name is refused, since a path must
// lead to one folder.
TEST(DosPaths, WildcardsOnlyInTheLastNameOfAListing) {
  EXPECT_TRUE(resolve_path("C:\\UTIL\\*.M", 'C', {}, LastName::wildcard));
  EXPECT_FALSE(resolve_path("C:\\UT*\\X.M", 'C', {}, LastName::wildcard));
  EXPECT_FALSE(resolve_path("C:\\UTIL\\*.M", 'C', {}, LastName::plain));
}

// One row says which number a program sees when the given service fails in the given way.
struct NumberCase {
  Service service;
  Failure failure;
  int number;
};

// The number depends on the service as well as the failure. Too many open files is reported as a
// missing file when reading but has its own number when writing, and a missing drive is a missing
// path for a change of directory but a missing file for an open. A change to one service's mapping
// must therefore leave the others alone.
TEST(DosErrors, NumbersFollowWhatEachServiceReports) {
  const std::vector<NumberCase> cases = {
      {Service::change_directory, Failure::access_refused, pc::error::path_file_access_error},
      {Service::change_directory, Failure::no_path, pc::error::path_not_found},
      {Service::change_directory, Failure::no_file, pc::error::path_not_found},
      {Service::change_directory, Failure::no_drive, pc::error::path_not_found},
      {Service::open_for_reading, Failure::no_path, pc::error::path_not_found},
      {Service::open_for_reading, Failure::access_refused, pc::error::path_file_access_error},
      {Service::open_for_reading, Failure::no_file, pc::error::file_not_found},
      {Service::open_for_reading, Failure::no_drive, pc::error::file_not_found},
      {Service::open_for_reading, Failure::too_many_files, pc::error::file_not_found},
      {Service::open_for_writing, Failure::write_protected, pc::error::permission_denied},
      {Service::open_for_writing, Failure::too_many_files, pc::error::too_many_files},
      {Service::open_for_writing, Failure::disk_full, pc::error::disk_full},
      {Service::listing, Failure::bad_name, pc::error::bad_file_name},
      {Service::listing, Failure::drive_not_ready, pc::error::disk_not_ready},
  };
  for (const NumberCase& c : cases) {
    // The trace shows the underlying values of the two enumerators, so a failing row has to be
    // looked up by number.
    SCOPED_TRACE("service " + std::to_string(static_cast<int>(c.service)) + " failure " +
                 std::to_string(static_cast<int>(c.failure)));
    EXPECT_EQ(error_number(c.service, c.failure), c.number);
  }
}

}  // namespace
