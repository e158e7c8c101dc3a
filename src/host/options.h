#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "pc/terminal/terminal_graphics.h"
#include "pc/video.h"

namespace host {

// One key script of --keys (the text itself) or --keys-file (a file that holds it), in the order
// given; they are played one after the other.
struct KeySource {
  bool from_file = false;
  std::string text_or_file;
};

struct DriveMapping {
  char letter = 'C';
  std::filesystem::path host_folder;
};

// Settings of the emulated machine (not of the programs): command-line options that come before
// the program's own arguments, most of them with an environment variable for scripts (the help
// names which).
// Where the emulated screen is shown and the keys come from; headless: in memory only, the keys
// from a key script.
enum class FrontEndKind : std::uint8_t { terminal, window, headless };

struct MachineOptions {
  std::vector<DriveMapping> drives;  // C: is the working directory unless given
  pc::Adapter adapter = pc::Adapter::vga;
  bool display_manager = true;        // --no-display-manager
  std::filesystem::path trace_file;   // --trace FILE
  std::filesystem::path dump_screen;  // --dump-screen FILE, written on exit
  std::filesystem::path forms_dir;    // --forms-dir DIR, the display manager's own library folder
  bool forms_fallback = true;         // --no-forms-fallback
  FrontEndKind front_end = FrontEndKind::terminal;  // --window
  std::filesystem::path screenshot_dir;             // --screenshot-dir DIR; empty: the start folder
  pc::terminal::GraphicsChoice graphics = pc::terminal::GraphicsChoice::automatic;  // --graphics
  bool front_end_chosen = false;  // by an option or QV_FRONT_END; else headless without a terminal
  std::vector<KeySource> keys;    // --keys SCRIPT, --keys-file FILE
  bool raw_answers = false;       // --raw: qvtest in a pipe prints each answer buffer whole
  bool show_help = false;
  bool show_version = false;
};

struct ParsedCommandLine {
  MachineOptions options;
  std::vector<std::string> program_arguments;  // what follows the machine's options
  std::string error;                           // a message when the options are wrong
};

// Reads QV_DRIVES ("D=/srv;E=/tmp"), QV_ADAPTER, QV_NO_DISPLAY_MANAGER, QV_TRACE,
// QV_DUMP_SCREEN, QV_FORMS_DIR, QV_NO_FORMS_FALLBACK, QV_FRONT_END (terminal, window or
// headless), QV_SCREENSHOT_DIR and QV_GRAPHICS first, then the command line.
[[nodiscard]] ParsedCommandLine parse_command_line(int argc, const char* const* argv);
// The text of --help for a program ("qvmouse [options] [LIBRARY-DIR]").
std::string machine_options_help();

// One option of the command line as the manual pages describe it.
struct OptionManual {
  std::string_view name;    // "--trace"
  std::string_view value;   // "FILE"; empty for a flag
  std::string variable;     // "QV_TRACE", "QV_FRONT_END=window"; empty for an option without one
  std::string_view manual;  // roff text
};
// Every option the command line takes ("--" aside), in the order of the help.
std::vector<OptionManual> machine_option_manuals();

}  // namespace host
