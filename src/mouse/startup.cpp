#include <string>
#include <vector>

#include "client/numbers.h"
#include "mouse/start_directory.h"
#include "mouse/utility.h"
#include "pc/dos/error_numbers.h"
#include "pc/machine.h"
#include "text/trim.h"

namespace qvmouse {
namespace {

constexpr int white = 7;
constexpr int black = 0;

// The command tail as a directory prefix: trimmed, a to z in capitals, a "\" after a directory
// name; the start drive when the tail is empty.
std::string library_dir_of(std::string_view command_tail, const std::string& drive) {
  std::string dir(text::trim(command_tail));
  if (dir.empty()) {
    return drive;
  }
  for (char& c : dir) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  if (dir.back() != '\\' && dir.back() != ':') {
    dir += '\\';
  }
  return dir;
}

// Prints the listing of "NUL" unseen, black on black, and reads the current directory back
// from the first row of the screen.
std::string capture_start_directory(Utility& utility) {
  pc::Machine& pc = utility.pc;
  pc::cannot_fail(pc.video.set_colours(black, black));  // colours every mode has
  pc.video.clear();
  pc::cannot_fail(pc.video.locate(1, 1));  // the first cell of any screen
  pc.video.show_cursor(false);
  utility.state.check_ok = flag_true;

  std::vector<std::string> lines;
  int error_number = pc.dos.list_directory("NUL", lines);
  for (const std::string& line : lines) {
    pc.video.print(line, true);
  }
  utility.fail(error_number);

  const char drive = pc.dos.current_drive();
  return read_start_directory(pc.video,
                              std::string(1, drive) + ":" + pc.dos.current_directory(drive));
}

}  // namespace

void show_text_screen(pc::Video& video) {
  pc::cannot_fail(video.set_mode(0));    // every adapter has the text mode
  pc::cannot_fail(video.set_width(80));  // and its 80 columns
}

void Utility::start_up(std::string_view command_tail) {
  pc.video.set_key_legend(false);
  show_text_screen(pc.video);
  grid = CursorGrid{};

  if (!dm.probe()) {
    pc::cannot_fail(pc.video.set_colours(white, black));  // colours every mode has
    pc.video.clear();
    fatal_exit("DISPLAY.COM IS NOT LOADED");
  }
  arm(ErrorTrap::disk);

  state.start_directory = capture_start_directory(*this);
  state.directory = state.start_directory;
  state.drive = state.start_directory.substr(0, 2);
  state.library_dir = library_dir_of(command_tail, state.drive);

  pc::cannot_fail(pc.video.set_colours(white, black));  // colours every mode has
  pc.video.clear();
  dm.display_command("LIBR," + state.library_dir + "QVMOUSE.LBR,RC");
  if (dm.reply.error_code != 0) {
    library_fatal_exit();
  }
  dm.display_command("VERSION");
  if (client::compare_text(dm.reply.data, "5.00E") < 0) {
    fatal_exit("DISPLAY.COM IS TOO OLD (Minimum: 5.00)");
  }
  state.display_mode = 3;
}

void Utility::library_fatal_exit() {
  fatal_exit("THE QVMOUSE.LBR LIBRARY MUST BE IN THE CURRENT DRIVE/DIRECTORY",
             "(or type QVMOUSE and the name of the directory holding the QVMOUSE library)");
}

// Keys typed before the message do not answer it: they are dropped before the wait.
void Utility::fatal_exit(std::string_view first_line, std::string_view second_line) {
  pc.video.print(first_line, true);
  if (!second_line.empty()) {
    pc.video.print(second_line, true);
  }
  pc.video.print("Press a key to continue ....", true);
  pc.keyboard.discard_waiting();
  pc.keyboard.wait();
  pc.end_program(0);
}

std::string read_start_directory(const pc::Video& video, std::string_view whole_path) {
  constexpr int start_directory_columns = 30;
  std::string row;
  for (int column = 1; column <= start_directory_columns; ++column) {
    row += static_cast<char>(video.character_at(1, column));
  }
  const std::size_t blank = row.find(' ');
  if (blank == std::string::npos || blank == 0) {
    return std::string(whole_path);
  }
  return row.substr(0, blank);
}

}  // namespace qvmouse
