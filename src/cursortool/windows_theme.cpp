// qvcursor theme --windows DIR NAME=FILE...: a Windows cursor scheme, a .cur (an .ani for a list
// of frames) for each cursor under its role's name and an install.inf that copies them to
// %WINDIR%\Cursors\NAME and registers the scheme (right-click, Install; then choose it in the
// mouse settings). NAME is a role of the scheme (Arrow, IBeam, ...) or a name of the table of
// cursor names that stands for one (left_ptr, text, ...).
#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "cursortool/commands.h"
#include "cursortool/cursor_names.h"
#include "cursortool/desktop_options.h"
#include "cursortool/files.h"
#include "cursortool/messages.h"
#include "cursortool/output_files.h"
#include "cursortool/theme_cursors.h"

namespace cursortool {
namespace {

namespace fs = std::filesystem;

// The roles of a scheme in the order of its registry value, with the cursor name of each.
struct Role {
  std::string_view role;
  std::string_view cursor_name;
};
constexpr std::array<Role, 15> roles{{{"Arrow", "left_ptr"},
                                      {"Help", "question_arrow"},
                                      {"AppStarting", "left_ptr_watch"},
                                      {"Wait", "watch"},
                                      {"Crosshair", "crosshair"},
                                      {"IBeam", "xterm"},
                                      {"NWPen", "pencil"},
                                      {"No", "not-allowed"},
                                      {"SizeNS", "sb_v_double_arrow"},
                                      {"SizeWE", "sb_h_double_arrow"},
                                      {"SizeNWSE", "bd_double_arrow"},
                                      {"SizeNESW", "fd_double_arrow"},
                                      {"SizeAll", "fleur"},
                                      {"UpArrow", "center_ptr"},
                                      {"Hand", "hand2"}}};

bool same_ignoring_case(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The role a name stands for: a role's own name, or any name of its row of the table.
const Role* role_of(std::string_view name) {
  const CursorNames* row = names_row_of(name);
  for (const Role& role : roles) {
    if (same_ignoring_case(role.role, name) ||
        (row != nullptr && names_row_of(role.cursor_name) == row)) {
      return &role;
    }
  }
  return nullptr;
}

struct SchemeFile {
  const Role* role = nullptr;
  std::string file;  // Arrow.cur, Wait.ani
  cursor::Bytes bytes;
};

std::string crlf(const std::string& text) {
  std::string out;
  for (char character : text) {
    out += character == '\n' ? std::string("\r\n") : std::string(1, character);
  }
  return out;
}

// The scheme's registry value names a file for each role in order, nothing for roles not given.
std::string install_inf(const std::string& scheme, const std::vector<SchemeFile>& files) {
  std::string slots;
  std::string copies;
  std::string current;
  for (const Role& role : roles) {
    auto file = std::find_if(files.begin(), files.end(),
                             [&](const SchemeFile& made) { return made.role == &role; });
    slots += &role == roles.data() ? "" : ",";
    if (file != files.end()) {
      slots += "%10%\\%CUR_DIR%\\" + file->file;
      copies += file->file + "\n";
      current += "HKCU,\"Control Panel\\Cursors\",\"" + std::string(role.role) +
                 "\",0x00020000,\"%10%\\%CUR_DIR%\\" + file->file + "\"\n";
    }
  }
  return crlf("; Installs the cursor scheme " + scheme +
              ": right-click this file and choose Install.\n\n[Version]\n"
              "signature=\"$CHICAGO$\"\n\n[DefaultInstall]\nCopyFiles = Scheme.Cur\n"
              "AddReg = Scheme.Reg\n\n[DestinationDirs]\nScheme.Cur = 10,\"%CUR_DIR%\"\n\n"
              "[Scheme.Reg]\nHKCU,\"Control Panel\\Cursors\\Schemes\",\"%SCHEME_NAME%\","
              "0x00020000,\"" +
              slots + "\"\nHKCU,\"Control Panel\\Cursors\",,0x00000000,\"%SCHEME_NAME%\"\n" +
              current + "\n[Scheme.Cur]\n" + copies + "\n[Strings]\nCUR_DIR = \"Cursors\\" +
              scheme + "\"\nSCHEME_NAME = \"" + scheme + "\"\n");
}

// Each cursor read and written under its role; the error (reported by the caller).
[[nodiscard]] std::string scheme_files(std::vector<ThemeCursor>& cursors, const Options& options,
                                       Console& console, std::vector<SchemeFile>& files) {
  for (ThemeCursor& cursor : cursors) {
    const Role* role = role_of(cursor.name);
    if (role == nullptr) {
      return "'" + cursor.name +
             "' has no role in a Windows scheme (Arrow, Help, AppStarting, "
             "Wait, Crosshair, IBeam, NWPen, No, SizeNS, SizeWE, SizeNWSE, SizeNESW, SizeAll, "
             "UpArrow, Hand, or a name of theirs)";
    }
    for (const SchemeFile& earlier : files) {
      if (earlier.role == role) {
        return "two cursors for the role " + std::string(role->role);
      }
    }
    for (const std::string& file : frame_files(cursor.file)) {
      if (!read_frame(cursor, file, options, console)) {
        return "-";  // reported
      }
    }
    bool animated = cursor.frames.size() > 1;
    cursor::Writing writing =
        animated ? cursor::write_ani(cursor.frames, options.delay_ms, {.sizes = options.sizes})
                 : cursor::write_windows_cursor(cursor.frames.front(), {.sizes = options.sizes});
    for (const std::string& warning : writing.warnings) {
      say(console.err, cursor.name + ": warning: " + warning);
    }
    files.push_back(
        {role, std::string(role->role) + (animated ? ".ani" : ".cur"), std::move(writing.bytes)});
  }
  return {};
}

}  // namespace

Status make_windows_theme(const Options& options, Console& console) {
  fs::path folder = options.files[0];
  std::string scheme = folder.lexically_normal().filename().string();
  if (scheme.empty()) {
    scheme = folder.lexically_normal().parent_path().filename().string();
  }
  text::Parsed<std::vector<ThemeCursor>> arguments = read_cursor_arguments(options);
  std::vector<ThemeCursor>& cursors = arguments.value;
  std::string error = arguments.error;
  if (error.empty() && !is_theme_list(scheme)) {
    error = "'" + scheme + "' is no scheme name (letters, digits and _-.+)";
  }
  std::vector<SchemeFile> files;
  if (error.empty()) {
    error = scheme_files(cursors, options, console, files);
  }
  if (error == "-") {
    return Status::bad_input;
  }
  if (!error.empty()) {
    say_usage(console.err, error);
    return Status::bad_usage;
  }
  std::string inf = install_inf(scheme, files);
  cursor::Bytes inf_bytes(inf.begin(), inf.end());
  std::vector<OutputFile> outputs{{folder / "install.inf", &inf_bytes}};
  for (const SchemeFile& file : files) {
    outputs.push_back({folder / file.file, &file.bytes});
  }
  std::error_code made;
  fs::create_directories(folder, made);
  std::string failure =
      made ? folder.string() + ": " + made.message() : write_all_or_nothing(outputs, options.force);
  if (!failure.empty()) {
    say(console.err, failure);
    return Status::bad_input;
  }
  return Status::done;
}

}  // namespace cursortool
