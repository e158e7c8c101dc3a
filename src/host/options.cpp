#include "host/options.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/escape_control.h"

namespace host {
namespace {

// Applies an option's value (empty for a flag); returns the fault, empty when it is taken.
using Setter = std::string (*)(MachineOptions& options, std::string_view value);

// How an option's environment variable is read. Unset or empty, a variable gives nothing.
enum class Variable : std::uint8_t {
  none,
  value,      // the option's value
  list,       // values separated by ";", each as the option's value
  flag,       // the option, unless the variable is "0"
  front_end,  // the name of one of the options that share it, without "--"
};

struct Option {
  std::string_view name;      // "--drive"
  std::string_view value;     // what the help calls its value; empty for a flag
  std::string_view variable;  // as the help shows it ("QV_NO_DISPLAY_MANAGER=1"); empty for none
  Variable reading = Variable::none;
  bool path =
      false;  // the value names a file or folder, so the command line may not leave it empty
  std::string_view help;    // its lines of the help, "\n" between them
  Setter set = nullptr;     // none for "--", which only ends the options
  std::string_view manual;  // what the manual pages say of it (roff)
};

std::optional<pc::Adapter> adapter_named(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, pc::Adapter>, 4> adapters = {{
      {"vga", pc::Adapter::vga},
      {"ega", pc::Adapter::ega},
      {"cga", pc::Adapter::cga},
      {"hercules", pc::Adapter::hercules},
  }};
  for (const auto& [adapter_name, adapter] : adapters) {
    if (adapter_name == name) {
      return adapter;
    }
  }
  return std::nullopt;
}

// "X=DIR": a later mapping of the same letter replaces the earlier one.
std::string add_drive(MachineOptions& options, std::string_view mapping) {
  const auto letter = static_cast<unsigned char>(mapping.empty() ? '\0' : mapping[0]);
  if (mapping.size() < 2 || std::isalpha(letter) == 0 || mapping[1] != '=') {
    return "a drive is written X=FOLDER with a letter A to Z, not '" +
           text::escape_control(mapping) + "'";
  }
  if (mapping.size() == 2) {
    return "drive " + std::string(1, static_cast<char>(std::toupper(letter))) + ": has no folder";
  }
  const DriveMapping drive{static_cast<char>(std::toupper(letter)), mapping.substr(2)};
  for (DriveMapping& existing : options.drives) {
    if (existing.letter == drive.letter) {
      existing = drive;
      return {};
    }
  }
  options.drives.push_back(drive);
  return {};
}

std::string set_adapter(MachineOptions& options, std::string_view name) {
  const std::optional<pc::Adapter> adapter = adapter_named(name);
  if (!adapter) {
    return "unknown adapter '" + text::escape_control(name) + "' (vga, ega, cga or hercules)";
  }
  options.adapter = *adapter;
  return {};
}

std::string set_graphics(MachineOptions& options, std::string_view name) {
  using pc::terminal::GraphicsChoice;
  constexpr std::array<std::pair<std::string_view, GraphicsChoice>, 4> choices = {{
      {"auto", GraphicsChoice::automatic},
      {"sixel", GraphicsChoice::sixel},
      {"kitty", GraphicsChoice::kitty},
      {"blocks", GraphicsChoice::blocks},
  }};
  for (const auto& [choice_name, choice] : choices) {
    if (choice_name == name) {
      options.graphics = choice;
      return {};
    }
  }
  return "unknown graphics '" + text::escape_control(name) + "' (auto, sixel, kitty or blocks)";
}

template <FrontEndKind kind>
std::string choose_front_end(MachineOptions& options, std::string_view /*value*/) {
  options.front_end = kind;
  options.front_end_chosen = true;
  return {};
}

template <std::filesystem::path MachineOptions::*path>
std::string set_path(MachineOptions& options, std::string_view value) {
  options.*path = value;
  return {};
}

template <bool MachineOptions::*setting, bool value>
std::string set_flag(MachineOptions& options, std::string_view /*value*/) {
  options.*setting = value;
  return {};
}

template <bool from_file>
std::string add_keys(MachineOptions& options, std::string_view value) {
  options.keys.push_back({from_file, std::string(value)});
  return {};
}

// Every option of the machine, in the order the help lists them.
constexpr std::array options_table = {
    Option{"--drive", "X=DIR", "QV_DRIVES=\"D=/srv;E=/tmp\"", Variable::list, false,
           "map drive X: to the folder DIR (more than one allowed;\n"
           "C: is the working directory unless given)",
           add_drive,
           "Map drive letter X to the host folder DIR (repeatable). C: is the working directory by "
           "default."},
    Option{"--adapter", "ADAPTER", "QV_ADAPTER", Variable::value, false,
           "vga (the default), ega, cga or hercules", set_adapter,
           "The video adapter: vga (the default), ega, cga or hercules."},
    Option{"--no-display-manager", "", "QV_NO_DISPLAY_MANAGER=1", Variable::flag, false,
           "run without the display manager", set_flag<&MachineOptions::display_manager, false>,
           "Run without a display manager."},
    Option{"--trace", "FILE", "QV_TRACE", Variable::value, true,
           "write every display-manager command and answer to FILE",
           set_path<&MachineOptions::trace_file>,
           "Write every display-manager command and raw answer to FILE."},
    Option{"--terminal", "", "QV_FRONT_END", Variable::front_end, false,
           "the terminal, even for a script's keys", choose_front_end<FrontEndKind::terminal>,
           "Run on the terminal, even with a key script (its keys come before the user's own)."},
    Option{"--window", "", "QV_FRONT_END", Variable::front_end, false,
           "show the screen in a window of its own (X11, else SDL) at\n"
           "its exact pixels, instead of on the terminal",
           choose_front_end<FrontEndKind::window>,
           "Show the screen in a window instead of on the terminal: on an X display through Xlib, "
           "elsewhere through SDL2."},
    Option{"--headless", "", "QV_FRONT_END", Variable::front_end, false,
           "no terminal: the screen in memory, keys from --keys (the\n"
           "choice when standard input is not a terminal)",
           choose_front_end<FrontEndKind::headless>,
           "Run without a terminal: the screen lives in memory, the speaker is silent and the keys "
           "come from \\-\\-keys. "
           " Chosen by itself when standard input is not a terminal."},
    Option{"--graphics", "MODE", "QV_GRAPHICS", Variable::value, false,
           "graphics screens on the terminal: auto (images where it\n"
           "can show them), sixel, kitty or blocks (characters)",
           set_graphics,
           "How the terminal shows graphics screens: as images where it says it can (auto, the "
           "default), as sixel or kitty images whatever it says, or in block characters without "
           "asking "
           "(blocks)."},
    Option{"--dump-screen", "FILE", "QV_DUMP_SCREEN", Variable::value, true,
           "write the screen of the last key wait to FILE on exit:\n"
           "its exact pixels for a name ending in .png, its text\n"
           "otherwise",
           set_path<&MachineOptions::dump_screen>,
           "Write the screen the user last saw to FILE on exit (the screen as it was when the "
           "program last waited for a key, not the screen it clears as it leaves): its exact "
           "pixels, pointer included, for a name ending in \\fB.png\\fR (one line per screen "
           "line), its text otherwise. A dump that cannot be written is reported and leaves an "
           "earlier file at FILE as it was."},
    Option{"--screenshot-dir", "DIR", "QV_SCREENSHOT_DIR", Variable::value, true,
           "where F12 saves QVSHOT01.PNG, QVSHOT02.PNG, ... (default:\n"
           "the folder the program was started in)",
           set_path<&MachineOptions::screenshot_dir>,
           "Where F12 saves its pictures (the start folder by default)."},
    Option{"--forms-dir", "DIR", "QV_FORMS_DIR", Variable::value, true,
           "the display manager's own form library folder", set_path<&MachineOptions::forms_dir>,
           "The display manager's own folder of QVMOUSE.LBR."},
    Option{"--no-forms-fallback", "", "QV_NO_FORMS_FALLBACK=1", Variable::flag, false,
           "do not look for the display manager's own forms",
           set_flag<&MachineOptions::forms_fallback, false>,
           "Use only the library the program names."},
    Option{"--keys", "SCRIPT", "", Variable::none, false,
           "keys to type, before any of the user's own (see the manual)", add_keys<false>,
           "Type the keys of SCRIPT (see KEY SCRIPTS in \\fBqvmouse\\fR(1))."},
    Option{"--keys-file", "FILE", "", Variable::none, true,
           "the same, read from FILE (more than one allowed, in order)", add_keys<true>,
           "Type the keys of the script in FILE. Several \\-\\-keys and \\-\\-keys\\-file are "
           "played in the order given."},
    Option{"--raw", "", "", Variable::none, false,
           "qvtest in a pipe: print each answer buffer as a trace does",
           set_flag<&MachineOptions::raw_answers, true>,
           "qvtest in a pipe: print each answer buffer whole, as a trace line writes it (trailing "
           "blanks removed, control bytes, bytes above 126 and the backslash as \\exHH)."},
    Option{"--help", "", "", Variable::none, false, "show this help and quit",
           set_flag<&MachineOptions::show_help, true>, "Show the help and quit."},
    Option{"--version", "", "", Variable::none, false, "show the version and quit",
           set_flag<&MachineOptions::show_version, true>, "Show the version and quit."},
    Option{"--", "", "", Variable::none, false, "end of these options", nullptr, ""},
};

// The variable's own name, without the value the help shows after it.
std::string_view variable_name(const Option& option) {
  return option.variable.substr(0, option.variable.find('='));
}

const Option* option_named(std::string_view name) {
  const auto* found = std::ranges::find_if(
      options_table, [&](const Option& option) { return option.name == name && option.set; });
  return found == options_table.end() ? nullptr : found;
}

// The options a front-end variable chooses from, "terminal, window or headless" (or with the
// separator given), in the order of the table.
std::string front_end_choices(std::string_view variable, std::string_view separator,
                              std::string_view last_separator) {
  std::vector<std::string_view> names;
  for (const Option& option : options_table) {
    if (option.reading == Variable::front_end && variable_name(option) == variable) {
      names.push_back(option.name.substr(2));
    }
  }
  std::string list;
  for (std::size_t at = 0; at < names.size(); ++at) {
    list += at == 0 ? "" : at + 1 == names.size() ? last_separator : separator;
    list += names[at];
  }
  return list;
}

// What one variable says; the fault, naming the variable, or empty.
std::string read_variable(MachineOptions& options, const Option& option) {
  const std::string name(variable_name(option));
  const char* found = std::getenv(name.c_str());
  const std::string_view value = found == nullptr ? std::string_view{} : std::string_view(found);
  if (value.empty()) {
    return {};
  }
  std::string error;
  switch (option.reading) {
    case Variable::none:
      break;
    case Variable::value:
      error = option.set(options, value);
      break;
    case Variable::list:
      for (std::string_view rest = value; !rest.empty() && error.empty();) {
        const std::size_t end = rest.find(';');
        if (const std::string_view item = rest.substr(0, end); !item.empty()) {
          error = option.set(options, item);
        }
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
      }
      break;
    case Variable::flag:
      error = value == "0" ? std::string() : option.set(options, {});
      break;
    case Variable::front_end: {
      const Option* chosen = option_named("--" + std::string(value));
      if (chosen == nullptr || chosen->reading != Variable::front_end) {
        return name + ": unknown front end '" + text::escape_control(value) + "' (" +
               front_end_choices(name, ", ", " or ") + ")";
      }
      error = chosen->set(options, {});
      break;
    }
  }
  return error.empty() ? error : name + ": " + error;
}

std::string read_environment(MachineOptions& options) {
  std::vector<std::string_view> read;
  for (const Option& option : options_table) {
    if (option.variable.empty() || std::ranges::find(read, variable_name(option)) != read.end()) {
      continue;
    }
    read.push_back(variable_name(option));
    if (std::string error = read_variable(options, option); !error.empty()) {
      return error;
    }
  }
  return {};
}

// One option of the command line and, when it takes one, its value; returns the fault.
std::string apply_argument(MachineOptions& options, std::string_view argument, int& at, int argc,
                           const char* const* argv) {
  const std::size_t equals = argument.find('=');
  const std::string_view name = argument.substr(0, equals);
  const Option* option = option_named(name);
  const bool is_flag = option != nullptr && option->value.empty();
  if (option == nullptr || (is_flag && equals != std::string_view::npos)) {
    return "unknown option '" + text::escape_control(argument) + "'";
  }
  if (is_flag) {
    return option->set(options, {});
  }
  std::string_view value;
  if (equals != std::string_view::npos) {
    value = argument.substr(equals + 1);
  } else if (at < argc) {
    value = argv[at++];
  } else {
    return "option " + std::string(name) + " needs a value";
  }
  if (option->path && value.empty()) {
    return "option " + std::string(name) + " needs a file or folder";
  }
  return option->set(options, value);
}

constexpr std::size_t help_width = 80;
constexpr std::size_t help_indent = 25;  // where the help lines of the options start

std::string option_lines() {
  std::string lines;
  for (const Option& option : options_table) {
    std::string head = "  " + std::string(option.name);
    if (!option.value.empty()) {
      head += " " + std::string(option.value);
    }
    head.resize(std::max(head.size() + 1, help_indent), ' ');
    std::string_view help = option.help;
    for (bool first = true; first || !help.empty(); first = false) {
      const std::size_t end = help.find('\n');
      lines +=
          (first ? head : std::string(help_indent, ' ')) + std::string(help.substr(0, end)) + "\n";
      help = end == std::string_view::npos ? std::string_view{} : help.substr(end + 1);
    }
  }
  return lines;
}

// "Environment: " and every variable once, as the table shows it, filled into lines.
std::string environment_lines() {
  std::vector<std::string> words;
  std::vector<std::string_view> named;
  for (const Option& option : options_table) {
    const std::string_view name = variable_name(option);
    if (name.empty() || std::ranges::find(named, name) != named.end()) {
      continue;
    }
    named.push_back(name);
    words.push_back(option.reading == Variable::front_end
                        ? std::string(name) + "=" + front_end_choices(name, "|", "|")
                        : std::string(option.variable));
  }
  words.back() += ";";
  for (std::size_t at = 0; at + 1 < words.size(); ++at) {
    words[at] += ",";
  }
  for (std::string_view tail : {"options", "override", "them."}) {
    words.emplace_back(tail);
  }
  std::string lines;
  std::string line = "Environment:";
  for (const std::string& word : words) {
    if (line.size() + 1 + word.size() > help_width) {
      lines += line + "\n";
      line = word;
    } else {
      line += " " + word;
    }
  }
  return lines + line + "\n";
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  parsed.error = read_environment(parsed.options);
  // Options may stand before or after the program's own arguments, as in other Linux tools;
  // "--" ends them, so a program argument may itself begin with "--".
  std::vector<std::string> arguments;
  int at = 1;
  while (parsed.error.empty() && at < argc) {
    const std::string_view argument(argv[at++]);
    if (argument == "--") {
      break;
    }
    if (argument.starts_with("--")) {
      parsed.error = apply_argument(parsed.options, argument, at, argc, argv);
    } else {
      arguments.emplace_back(argument);
    }
  }
  for (; parsed.error.empty() && at < argc; ++at) {
    arguments.emplace_back(argv[at]);
  }
  if (parsed.error.empty()) {
    parsed.program_arguments = std::move(arguments);
  }
  return parsed;
}

std::string machine_options_help() {
  return "Options of the emulated PC (anywhere on the command line; -- ends them):\n" +
         option_lines() + environment_lines() +
         "Exit status: 0 done, 1 the machine could not be set up (or, in a pipe, no display\n"
         "manager), 2 wrong options or key script, 3 the key script ran out, 4 in a pipe,\n"
         "qvtest: a command was refused, 129 hang-up (or the window closed), 130 interrupt\n"
         "(Ctrl-C), 143 termination request (SIGTERM).\n";
}

std::vector<OptionManual> machine_option_manuals() {
  std::vector<OptionManual> manuals;
  for (const Option& option : options_table) {
    if (option.set == nullptr) {
      continue;
    }
    std::string variable(option.variable);
    if (option.reading == Variable::front_end) {
      variable += "=" + std::string(option.name.substr(2));
    }
    manuals.push_back({option.name, option.value, variable, option.manual});
  }
  return manuals;
}

}  // namespace host
