// How a library file is read: its encoding, line ends and size, where it may come from, and
// what is kept of a library that cannot be used.
#include <gtest/gtest.h>

#include <string>

#include "display/form_library.h"
#include "display/library_file.h"
#include "display_fixture.h"
#include "support/temp_folder.h"

namespace {

using display_testing::DisplayFixture;

// A one-form library whose picture has one row, every line ended with `line_end`.
std::string one_form(const std::string& picture_row, const std::string& line_end = "\n") {
  std::string text;
  // The bar only marks a picture row and is not part of it: a row written as |ab is read back as
  // ab.
  const std::vector<std::string> lines = {
      "FORM X.AID", "PICTURE", "|" + picture_row, "END PICTURE", "FIELD A TEXT 1 1 1", "END FORM"};
  for (const std::string& line : lines) {
    text += line + line_end;
  }
  return text;
}

struct TextCase {
  std::string name;
  std::string file;
  std::string picture_row;  // as code page 437 bytes
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << c.name;
}

class LibraryText : public ::testing::TestWithParam<TextCase> {};

TEST_P(LibraryText, ReadsThePictureRow) {
  const auto parsed = display::parse_library(GetParam().file);
  // A failed parse must end the test here, because the next line dereferences the value.
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.value->find("X.AID")->picture.at(0), GetParam().picture_row);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibraryText,
    ::testing::Values(
        TextCase{"LineFeeds", one_form("ab"), "ab"},
        TextCase{"CarriageReturnLineFeeds", one_form("ab", "\r\n"), "ab"},
        TextCase{"CarriageReturnsAlone", one_form("ab", "\r"), "ab"},
        TextCase{"ByteOrderMark", "\xEF\xBB\xBF" + one_form("ab"), "ab"},
        TextCase{"Utf8BoxDrawing", one_form("┌─┐·"), "\xDA\xC4\xBF\xFA"},
        // The whole file decides: UTF-8 throughout, or code page 437 bytes as they stand.
        TextCase{"Utf8PairInAUtf8File", one_form("ä"), "\x84"},
        TextCase{"CodePage437BoxDrawing", one_form("\xC9\xCD\xBB"), "\xC9\xCD\xBB"},
        TextCase{"CodePage437PairsStayTwoCharacters", one_form("\xC3\xA4\xB3"), "\xC3\xA4\xB3"},
        TextCase{"CodePage437DecidedByAnotherLine",
                 "# \xB3 drawn in code page 437\n" + one_form("\xC3\xA4"), "\xC3\xA4"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Bare carriage returns end the lines here. The à of the check message is two bytes in the UTF-8
// file and must come out as the single byte 85 hex, just as picture rows are converted.
TEST(LibraryText, CheckMessagesAreCodePage437TooAndEveryLineIsCounted) {
  const auto parsed = display::parse_library(
      "FORM X.AID\rPICTURE\r|ab\rEND PICTURE\rFIELD A NUMBER 1 1 2 RANGE 1 9 CHECK \"1 à 9\"\r"
      "END FORM\r");
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(parsed.value->find("X.AID")->fields.at(0).check_message, "1 \x85 9");
  EXPECT_EQ(display::parse_library("FORM X.AID\r\nPICTURE\r\n|€\r\n").error,
            "line 3: a character of this picture row has no code page 437 equivalent");
}

struct SizeCase {
  std::string name;
  bool in_forms_folder = false;  // else on drive C:
  std::size_t bytes = 0;
  std::string answer;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

class LibrarySize : public ::testing::TestWithParam<SizeCase> {};

// One size limit, whether the file comes through DOS or from the forms folder.
TEST_P(LibrarySize, IsOneLimitOnEveryPath) {
  const SizeCase& c = GetParam();
  std::string text = one_form("ab");
  // One byte is held back for the closing line feed, so the file has exactly c.bytes bytes. The
  // filler forms one long # line after END FORM and leaves the form itself valid.
  text.resize(c.bytes - 1, '#');  // a comment to the end
  text += '\n';
  // Declared before the fixture, so that the folder is destroyed after the display manager that
  // was given its path.
  testing_support::TempFolder forms;
  DisplayFixture dm(pc::Adapter::vga, forms.path());
  // The file is put in one place only, so the same LIBR command has to reach it by the path that
  // the case is about.
  if (c.in_forms_folder) {
    forms.write_text("BIG.LBR", text);
  } else {
    dm.pc.drive_c.write_text("BIG.LBR", text);
  }
  EXPECT_EQ(dm.answer("LIBR,C:BIG.LBR,RC"), c.answer);
  // The expected answer decides the rest: one that begins with 2, as "2 2" does, is a refusal,
  // while "0E1\r" is a successful load. The message about the size must then be present after a
  // refusal and absent after a load.
  const bool refused = c.answer[0] == '2';
  EXPECT_EQ(
      dm.answer("DIAG").find("too large for a library (more than 512 KB)") != std::string::npos,
      refused);
  EXPECT_EQ(dm.manager.last_library_error().find("too large") != std::string::npos, refused);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibrarySize,
    ::testing::Values(
        SizeCase{"AtTheLimitThroughDos", false, display::max_library_bytes, "0E1\r"},
        SizeCase{"OverTheLimitThroughDos", false, std::size_t{622} * 1024, "2 2"},
        SizeCase{"AtTheLimitInTheFormsFolder", true, display::max_library_bytes, "0E1\r"},
        SizeCase{"OverTheLimitInTheFormsFolder", true, std::size_t{622} * 1024, "2 2"}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST(LibraryFile, TheFormsFolderServesOnlyFormLibraryNames) {
  testing_support::TempFolder forms;
  const std::string secret = "root:x:0:0:root:/root:/bin/sh";
  forms.write_text("passwd", secret + "\n");
  // From here on the files hold a valid library, so a refusal can only come from the name: a wrong
  // extension, nine characters before the dot where DOS allows eight, or the DOS device name NUL.
  forms.write_text("NOTES.TXT", one_form("ab"));
  forms.write_text("LONGNAME1.LBR", one_form("ab"));
  forms.write_text("NUL.LBR", one_form("ab"));
  forms.write_text("own.lbr", one_form("ab"));
  DisplayFixture dm(pc::Adapter::vga, forms.path());
  for (const char* refused : {"C:passwd", "C:PASSWD", "C:\\passwd", "C:NOTES.TXT",
                              "C:LONGNAME1.LBR", "C:NUL.LBR", "D:passwd"}) {
    EXPECT_EQ(dm.answer(std::string("LIBR,") + refused), "2 2") << refused;
    // A refused file must not leak into the diagnosis either: "root" occurs in the content of
    // passwd and would show up if a line of it were quoted.
    EXPECT_EQ(dm.answer("DIAG").find("root"), std::string::npos) << refused;
  }
  // The file was written as own.lbr, so the look-up ignores case. The next request adds another
  // drive and a directory and still gets the same file, because only the last part of the path
  // counts.
  EXPECT_EQ(dm.answer("LIBR,C:OWN.LBR"), "0E1\r");
  EXPECT_EQ(dm.answer("LIBR,D:\\ANY\\own.lbr,RC"), "0E1\r");
}

TEST(LibraryFile, TheReasonOfALibraryThatCannotBeUsedIsKept) {
  DisplayFixture dm;
  dm.pc.drive_c.write_text("QVMOUSE.LBR", "FORM X.AID\nPICTURE\n|ab\nEND PICTURE\nFIELD A TXT\n");
  // A file that is found but does not parse answers "2 3", unlike the "2 2" of a missing file, a
  // refused name or one over the size limit.
  EXPECT_EQ(dm.answer("LIBR,C:QVMOUSE.LBR,RC"), "2 3");
  // A library that failed to load must leave the manager able to answer other commands.
  EXPECT_EQ(dm.answer("VERSION"), "0 5.10\r");
  EXPECT_EQ(dm.manager.last_library_error(),
            "C:QVMOUSE.LBR line 5: expected \"FIELD name kind row column width [options]\"");

  testing_support::TempFolder forms;
  forms.write_text("OWN.LBR", "junk\n");
  DisplayFixture fallback(pc::Adapter::vga, forms.path());
  EXPECT_EQ(fallback.answer("LIBR,C:OWN.LBR"), "2 3");
  // For a file from the forms folder the reason gives its full path on the host instead of the DOS
  // name that was asked for.
  EXPECT_EQ(
      fallback.manager.last_library_error(),
      (forms.path() / "OWN.LBR").string() + " line 1: expected \"FORM name\", found \"junk\"");
  EXPECT_EQ(fallback.answer("LIBR,C:NONE.LBR"), "2 2");  // no file at all: nothing to add
  EXPECT_EQ(fallback.manager.last_library_error(), "");
  forms.write_text("OWN.LBR", one_form("ab"));
  EXPECT_EQ(fallback.answer("LIBR,C:OWN.LBR"), "0E1\r");
  EXPECT_EQ(fallback.manager.last_library_error(), "");
}

}  // namespace
