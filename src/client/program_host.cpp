/*
 * Turns a process start into one run of a program body on an emulated PC. The command line is
 * parsed first, and help, version and parse errors are answered before a front end is opened.
 * After that the machine is built on the front end, its drives are mapped, a channel to the
 * display manager is picked, and the body runs with machine, channel and arguments. Failures
 * travel back as a status with a message, which is printed only once the front end is gone, so
 * that it lands on the restored terminal.
 */
#include "client/program_host.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "client/embedded_channel.h"
#include "client/trace_channel.h"
#include "display/display_manager.h"
#include "pc/machine.h"
#include "pc/options.h"
#include "pc/terminal/terminal_front_end.h"

namespace client {
namespace {

namespace fs = std::filesystem;

// Status 1 also covers an exception that escapes the body; status 2 covers the command line,
// drives, trace file and screen dump.
constexpr int status_no_terminal = 1;
constexpr int status_bad_setup = 2;

// The one place that picks the host side of the emulated PC.
std::unique_ptr<pc::FrontEnd> open_front_end(std::string& error) {
  return pc::TerminalFrontEnd::open(error);
}

fs::path executable_folder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  // The second attempt reuses `error`, and a success there clears it, so the return tests
  // whichever attempt ran last. With both failed the result is an empty path.
  if (error && argv0 != nullptr) {
    self = fs::absolute(argv0, error);
  }
  return error ? fs::path() : self.parent_path();
}

// The display manager's own library folder: the option, else the first existing of the share
// folder beside the program, the build's and the installed one.
fs::path forms_folder(const pc::MachineOptions& options, const char* argv0) {
  // A folder given by option is returned without a look at the disk. With the fallback switched
  // off and no option, the result is empty.
  if (!options.forms_dir.empty() || !options.forms_fallback) {
    return options.forms_dir;
  }
  fs::path beside = executable_folder(argv0);
  // An unknown program folder must stay an empty candidate: joined with "..", it would become a
  // path relative to the working directory.
  for (const fs::path& candidate :
       {beside.empty() ? fs::path() : beside / ".." / "share" / "qvmouse",
        fs::path(QV_BUILD_FORMS_DIR), fs::path(QV_INSTALL_FORMS_DIR)}) {
    std::error_code error;
    if (!candidate.empty() && fs::is_directory(candidate, error)) {
      // Tidied by text alone: /opt/bin/../share/qvmouse becomes /opt/share/qvmouse.
      return candidate.lexically_normal();
    }
  }
  return {};
}

// C: is the working directory unless a mapping names it. Returns a message on failure.
std::string map_drives(pc::Dos& dos, const pc::MachineOptions& options) {
  bool has_c = false;
  std::vector<pc::DriveMapping> drives = options.drives;
  for (const pc::DriveMapping& drive : drives) {
    has_c = has_c || drive.letter == 'C' || drive.letter == 'c';
  }
  if (!has_c) {
    std::error_code error;
    drives.insert(drives.begin(), pc::DriveMapping{'C', fs::current_path(error)});
  }
  for (const pc::DriveMapping& drive : drives) {
    // The first failure ends the mapping and leaves earlier drives mapped; the caller then gives
    // up the whole machine.
    if (int error = dos.map_drive(drive.letter, drive.host_folder); error != 0) {
      return std::string("cannot use folder '") + drive.host_folder.string() + "' as drive " +
             drive.letter + ": (error " + std::to_string(error) + ")";
    }
  }
  dos.set_current_drive('C');
  return {};
}

std::string write_screen_dump(const pc::Video& video, const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const std::string& row : video.text_rows()) {
    out << row << '\n';
  }
  // Flushing first brings out write errors still held in the buffer. A failed open leaves the
  // stream failed too, so one test covers both.
  out.flush();
  return out ? std::string() : "cannot write the screen dump '" + file.string() + "'";
}

// An empty message does not mean status 0: the body's run can end with a status of its own.
struct RunResult {
  int status = 0;
  std::string message;  // for standard error, once the terminal is restored
};

// Builds the machine on the front end, runs the body, and tears the front end down before the
// screen dump, so the terminal is itself again whatever happened.
RunResult run_on_front_end(std::unique_ptr<pc::FrontEnd> front_end,
                           const pc::ParsedCommandLine& parsed, const char* argv0,
                           const ProgramBody& body) {
  const pc::MachineOptions& options = parsed.options;
  pc::Machine machine(*front_end, options.adapter);
  RunResult result;
  result.message = map_drives(machine.dos, options);
  if (!result.message.empty()) {
    result.status = status_bad_setup;
    return result;
  }

  // The order of these three declarations matters: channel is built on manager and trace on
  // channel, and destruction runs in reverse, so each goes before what it was built on.
  std::optional<display::DisplayManager> manager;
  std::unique_ptr<Channel> channel;
  if (options.display_manager) {
    manager.emplace(machine, display::Settings{forms_folder(options, argv0)});
    channel = std::make_unique<EmbeddedChannel>(*manager);
  } else {
    channel = std::make_unique<AbsentChannel>();
  }
  std::optional<TraceChannel> trace;
  if (!options.trace_file.empty()) {
    trace.emplace(*channel, options.trace_file);
    if (!trace->is_open()) {
      result.status = status_bad_setup;
      result.message = "cannot open the trace file '" + options.trace_file.string() + "'";
      return result;
    }
  }
  Channel& used = trace ? static_cast<Channel&>(*trace) : *channel;

  try {
    // Catching here lets an exception still reach the front end's teardown and the screen dump
    // below.
    result.status = pc::run_program([&] { body(machine, used, parsed.program_arguments); });
  } catch (const std::exception& failure) {
    result.status = status_no_terminal;
    result.message = std::string("internal error: ") + failure.what();
  }
  // The machine outlives the front end it was built on, so from here only its video contents are
  // read.
  front_end.reset();
  if (!options.dump_screen.empty()) {
    std::string dump_error = write_screen_dump(machine.video, options.dump_screen);
    // A dump failure replaces the body's status with 2, but an internal error reported earlier
    // keeps its own status and message.
    if (!dump_error.empty() && result.message.empty()) {
      result.status = status_bad_setup;
      result.message = dump_error;
    }
  }
  return result;
}

}  // namespace

// Help wins over version, and both win over a parse error, which is then not reported.
int host_program(int argc, const char* const* argv, const ProgramInfo& info,
                 const ProgramBody& body) {
  pc::ParsedCommandLine parsed = pc::parse_command_line(argc, argv);
  std::string name(info.name);
  if (parsed.options.show_help) {
    std::printf("Usage: %s %s\n%s\n\n%s", name.c_str(), std::string(info.usage).c_str(),
                std::string(info.purpose).c_str(), pc::machine_options_help().c_str());
    return 0;
  }
  if (parsed.options.show_version) {
    std::printf("%s %s\n", name.c_str(), QV_VERSION);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.c_str(), parsed.error.c_str(),
                 name.c_str());
    return status_bad_setup;
  }

  std::string error;
  std::unique_ptr<pc::FrontEnd> front_end = open_front_end(error);
  if (!front_end) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return status_no_terminal;
  }
  RunResult result =
      run_on_front_end(std::move(front_end), parsed, argc > 0 ? argv[0] : nullptr, body);
  if (!result.message.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), result.message.c_str());
  }
  return result.status;
}

}  // namespace client
