#include "host/options.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace host {
namespace {

std::optional<pc::Adapter> adapter_named(std::string_view name) {
  if (name == "vga") {
    return pc::Adapter::vga;
  }
  if (name == "ega") {
    return pc::Adapter::ega;
  }
  if (name == "cga") {
    return pc::Adapter::cga;
  }
  if (name == "hercules") {
    return pc::Adapter::hercules;
  }
  return std::nullopt;
}

struct FrontEndName {
  std::string_view name;  // the value of QV_FRONT_END; with "--" before it, the option
  FrontEndKind kind = FrontEndKind::terminal;
};

constexpr std::array front_end_names = {
    FrontEndName{"terminal", FrontEndKind::terminal},
    FrontEndName{"window", FrontEndKind::window},
    FrontEndName{"headless", FrontEndKind::headless},
};

std::optional<FrontEndKind> front_end_named(std::string_view name) {
  for (const FrontEndName& entry : front_end_names) {
    if (entry.name == name) {
      return entry.kind;
    }
  }
  return std::nullopt;
}

std::string front_end_list() {
  std::string list;
  for (std::size_t at = 0; at < front_end_names.size(); ++at) {
    list += at == 0 ? "" : at + 1 == front_end_names.size() ? " or " : ", ";
    list += front_end_names[at].name;
  }
  return list;
}

// "X=DIR": a later mapping of the same letter replaces the earlier one.
std::string add_drive(MachineOptions& options, std::string_view mapping) {
  const auto letter = static_cast<unsigned char>(mapping.empty() ? '\0' : mapping[0]);
  if (mapping.size() < 2 || std::isalpha(letter) == 0 || mapping[1] != '=') {
    return "a drive is written X=FOLDER with a letter A to Z, not '" + std::string(mapping) + "'";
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
    return "unknown adapter '" + std::string(name) + "' (vga, ega, cga or hercules)";
  }
  options.adapter = *adapter;
  return {};
}

bool flag_set(const char* value) {
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

std::string read_front_end_variable(MachineOptions& options) {
  const char* name = std::getenv("QV_FRONT_END");
  if (name == nullptr || *name == '\0') {
    return {};
  }
  const std::optional<FrontEndKind> kind = front_end_named(name);
  if (!kind) {
    return "QV_FRONT_END: unknown front end '" + std::string(name) + "' (" + front_end_list() + ")";
  }
  options.front_end = *kind;
  options.front_end_chosen = true;
  return {};
}

std::string read_environment(MachineOptions& options) {
  if (const char* drives = std::getenv("QV_DRIVES")) {
    std::string_view rest(drives);
    while (!rest.empty()) {
      const std::size_t end = rest.find(';');
      const std::string_view item = rest.substr(0, end);
      if (!item.empty()) {
        if (std::string error = add_drive(options, item); !error.empty()) {
          return "QV_DRIVES: " + error;
        }
      }
      rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
  }
  if (const char* adapter = std::getenv("QV_ADAPTER"); adapter != nullptr && *adapter != '\0') {
    if (std::string error = set_adapter(options, adapter); !error.empty()) {
      return "QV_ADAPTER: " + error;
    }
  }
  if (std::string error = read_front_end_variable(options); !error.empty()) {
    return error;
  }
  options.display_manager = !flag_set(std::getenv("QV_NO_DISPLAY_MANAGER"));
  options.forms_fallback = !flag_set(std::getenv("QV_NO_FORMS_FALLBACK"));
  for (const auto& [name, target] : {std::pair{"QV_TRACE", &options.trace_file},
                                     std::pair{"QV_DUMP_SCREEN", &options.dump_screen},
                                     std::pair{"QV_FORMS_DIR", &options.forms_dir},
                                     std::pair{"QV_SCREENSHOT_DIR", &options.screenshot_dir}}) {
    if (const char* value = std::getenv(name)) {
      *target = value;
    }
  }
  return {};
}

// An option that takes a value; returns its error, or empty.
std::string apply_valued(MachineOptions& options, std::string_view name, std::string_view value) {
  if (name == "--drive") {
    return add_drive(options, value);
  }
  if (name == "--adapter") {
    return set_adapter(options, value);
  }
  if (name == "--keys") {
    options.keys.push_back({false, std::string(value)});
    return {};
  }
  if (value.empty()) {
    return "option " + std::string(name) + " needs a file or folder";
  }
  if (name == "--keys-file") {
    options.keys.push_back({true, std::string(value)});
  } else if (name == "--trace") {
    options.trace_file = value;
  } else if (name == "--dump-screen") {
    options.dump_screen = value;
  } else if (name == "--screenshot-dir") {
    options.screenshot_dir = value;
  } else {
    options.forms_dir = value;
  }
  return {};
}

bool takes_value(std::string_view name) {
  return name == "--drive" || name == "--adapter" || name == "--trace" || name == "--dump-screen" ||
         name == "--forms-dir" || name == "--screenshot-dir" || name == "--keys" ||
         name == "--keys-file";
}

bool apply_flag(MachineOptions& options, std::string_view name) {
  if (name == "--no-display-manager") {
    options.display_manager = false;
  } else if (name == "--no-forms-fallback") {
    options.forms_fallback = false;
  } else if (name == "--raw") {
    options.raw_answers = true;
  } else if (name == "--help") {
    options.show_help = true;
  } else if (name == "--version") {
    options.show_version = true;
  } else if (std::optional<FrontEndKind> kind =
                 name.starts_with("--") ? front_end_named(name.substr(2)) : std::nullopt) {
    options.front_end = *kind;
    options.front_end_chosen = true;
  } else {
    return false;
  }
  return true;
}

}  // namespace

ParsedCommandLine parse_command_line(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  parsed.error = read_environment(parsed.options);
  int at = 1;
  while (parsed.error.empty() && at < argc) {
    const std::string_view argument(argv[at]);
    if (argument == "--") {
      ++at;
      break;
    }
    if (!argument.starts_with("--")) {
      break;  // the program's own arguments begin here
    }
    ++at;
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    if (equals == std::string_view::npos && apply_flag(parsed.options, name)) {
      continue;
    }
    if (!takes_value(name)) {
      parsed.error = "unknown option '" + std::string(argument) + "'";
    } else if (equals != std::string_view::npos) {
      parsed.error = apply_valued(parsed.options, name, argument.substr(equals + 1));
    } else if (at < argc) {
      parsed.error = apply_valued(parsed.options, name, argv[at++]);
    } else {
      parsed.error = "option " + std::string(name) + " needs a value";
    }
  }
  for (; parsed.error.empty() && at < argc; ++at) {
    parsed.program_arguments.emplace_back(argv[at]);
  }
  return parsed;
}

std::string machine_options_help() {
  return "Options of the emulated PC (before the program's own arguments):\n"
         "  --drive X=DIR          map drive X: to the folder DIR (more than one allowed;\n"
         "                         C: is the working directory unless given)\n"
         "  --adapter ADAPTER      vga (the default), ega, cga or hercules\n"
         "  --no-display-manager   run without the display manager\n"
         "  --trace FILE           write every display-manager command and answer to FILE\n"
         "  --window               show the screen in a window of its own (SDL) at its exact\n"
         "                         pixels, instead of on the terminal\n"
         "  --dump-screen FILE     write the last screen to FILE on exit: its exact pixels\n"
         "                         for a name ending in .png, its text otherwise\n"
         "  --screenshot-dir DIR   where F12 saves QVSHOT01.PNG, QVSHOT02.PNG, ... (default:\n"
         "                         the folder the program was started in)\n"
         "  --forms-dir DIR        the display manager's own form library folder\n"
         "  --no-forms-fallback    do not look for the display manager's own forms\n"
         "  --headless             no terminal: the screen in memory, keys from --keys (the\n"
         "                         choice when standard input is not a terminal)\n"
         "  --terminal             the terminal, even for a script's keys\n"
         "  --keys SCRIPT          keys to type, before any of the user's own (see the manual)\n"
         "  --keys-file FILE       the same, read from FILE (more than one allowed, in order)\n"
         "  --raw                  qvtest in a pipe: print each answer buffer as a trace does\n"
         "  --help                 show this help and quit\n"
         "  --version              show the version and quit\n"
         "  --                     end of these options\n"
         "Environment: QV_DRIVES=\"D=/srv;E=/tmp\", QV_ADAPTER, QV_NO_DISPLAY_MANAGER=1,\n"
         "QV_TRACE, QV_DUMP_SCREEN, QV_FORMS_DIR, QV_NO_FORMS_FALLBACK=1,\n"
         "QV_FRONT_END=terminal|window|headless, QV_SCREENSHOT_DIR; options override them.\n"
         "Exit status: 0 done, 1 the machine could not be set up (or, in a pipe, no display\n"
         "manager), 2 wrong options or key script, 3 the key script ran out, 129 hang-up,\n"
         "130 interrupt.\n";
}

}  // namespace host
