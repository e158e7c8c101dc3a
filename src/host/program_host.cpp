#include "host/program_host.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "display/display_manager.h"
#include "host/command_pipe.h"
#include "host/embedded_channel.h"
#include "host/exit_signals.h"
#include "host/exit_status.h"
#include "host/front_end_choice.h"
#include "host/key_scripts.h"
#include "host/last_seen_screen.h"
#include "host/machine_setup.h"
#include "host/options.h"
#include "host/png_writer.h"
#include "host/recovery_places.h"
#include "host/screen_dump.h"
#include "host/trace_channel.h"
#include "pc/front_end.h"
#include "pc/headless/headless_front_end.h"
#include "pc/machine.h"
#include "pc/picture/screenshots.h"
#include "pc/program_exit.h"
#include "text/escape_control.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t stop_rows_shown = 5;

// The work the running program registered, and what keeping it said.
UnsavedWork registered_work;  // NOLINT: one program per process
std::string kept_message;     // NOLINT
std::string program_name;     // NOLINT: the running program's, for the kept line

// What became of the work, kept elsewhere when the program could not keep it itself.
std::string kept_somewhere(const KeptWork& work) {
  if (work.left_over.bytes.empty()) {
    return work.said;
  }
  return keep_elsewhere(program_name, work.said, work.left_over);
}

struct RunResult {
  int status = 0;
  std::string message;  // for standard error, once the terminal is restored
  std::string dump_error;
};

// The host side the program runs on; with a command pipe, the pipe stands in front of the
// front end and of the channel.
struct FrontEndStack {
  std::unique_ptr<pc::FrontEnd> front_end;
  pc::FrontEnd* shown = nullptr;  // the terminal or window, which takes the screenshots
  std::unique_ptr<CommandPipe> pipe;
  pc::FrontEnd& used() { return pipe ? *pipe : *front_end; }
  void close() {
    pipe.reset();
    front_end.reset();
  }
};

// The channel to the display manager: built in, or none; traced with --trace.
struct ChannelStack {
  std::optional<display::DisplayManager> manager;
  std::unique_ptr<client::Channel> channel;
  std::optional<TraceChannel> trace;
  client::Channel& used() { return trace ? static_cast<client::Channel&>(*trace) : *channel; }
};

std::string open_channel(ChannelStack& stack, pc::Machine& machine, const MachineOptions& options,
                         const char* argv0) {
  if (options.display_manager) {
    stack.manager.emplace(machine, display::Settings{forms_folder(options, argv0)});
    stack.channel = std::make_unique<EmbeddedChannel>(*stack.manager);
  } else {
    stack.channel = std::make_unique<client::AbsentChannel>();
  }
  if (!options.trace_file.empty()) {
    stack.trace.emplace(*stack.channel, options.trace_file);
    if (!stack.trace->is_open()) {
      return "cannot open the trace file '" + text::escape_control(options.trace_file.string()) +
             "': " + stack.trace->open_error();
    }
  }
  return {};
}

RunResult run_body(pc::Machine& machine, client::Channel& channel, const ProgramBody& body,
                   const std::vector<std::string>& arguments) {
  RunResult result;
  try {
    result.status = pc::run_program([&] { body(machine, channel, arguments); });
  } catch (const pc::ScriptExhausted& stop) {
    result.status = exit_status::script_ran_out;
    std::string rows = last_rows_text(machine.video, stop_rows_shown);
    if (rows.empty()) {
      result.message = stop.message + "; the screen is blank";
    } else {
      rows.pop_back();  // the line end comes with the message
      result.message = stop.message + "; the screen's last rows:\n" + rows;
    }
  } catch (const HostStop& stop) {
    result.status = stop.status;
    result.message = stop.message;
  } catch (const std::exception& failure) {
    result.status = exit_status::setup_failed;
    result.message = "internal error: " + text::escape_control(failure.what());
  }
  return result;
}

// The channel the program talks on: with a command pipe, the pipe in front of the channel,
// naming the commands the built-in display manager refuses.
client::Channel& program_channel(FrontEndStack& front_ends, ChannelStack& channels) {
  if (!front_ends.pipe) {
    return channels.used();
  }
  front_ends.pipe->connect(channels.used());
  if (channels.manager) {
    const display::DisplayManager& manager = *channels.manager;
    front_ends.pipe->report_refusals_to([&manager] { return manager.last_refusal(); });
  }
  return *front_ends.pipe;
}

// The screen the user last saw, at the last key wait, rather than what the program left as it
// ended (both programs clear the screen); the screen at the end when the program never waited.
std::string dump_last_seen(const pc::Machine& machine,
                           const std::optional<LastSeenScreen>& last_seen, const fs::path& file) {
  const pc::Video* video = last_seen ? last_seen->video() : nullptr;
  const pc::Mouse* mouse = last_seen ? last_seen->mouse() : nullptr;
  if (video == nullptr || mouse == nullptr) {
    return write_screen_dump(machine, file);  // the program never waited for a key
  }
  return write_screen_dump(*video, *mouse, file);
}

// The one way a run ends once its body has run, however it ended: by itself, by a fatal stop, or
// abruptly (a hang-up, Ctrl-C or SIGINT, SIGTERM, the window closed or its display gone: then
// pc::abrupt_end_status() holds the status, the unsaved work was kept on the way, and the body's
// stack has unwound). The front end goes first, so the terminal is itself again; then the screen
// dump is written. A failed dump is reported beside whatever else went wrong, and turns a run that
// went well into a failure.
void close_run(FrontEndStack& front_ends, const pc::Machine& machine,
               const std::optional<LastSeenScreen>& last_seen, const MachineOptions& options,
               RunResult& result) {
  front_ends.close();
  if (!options.dump_screen.empty()) {
    std::string dump_error = dump_last_seen(machine, last_seen, options.dump_screen);
    if (!dump_error.empty() && result.status == exit_status::done) {
      result.status = exit_status::setup_failed;
    }
    result.dump_error = std::move(dump_error);
  }
}

// Builds the machine on the front end, runs the body, and tears the front end down before the
// screen dump, so the terminal is itself again whatever happened.
RunResult run_on_front_end(FrontEndStack& front_ends, const ParsedCommandLine& parsed,
                           const char* argv0, const ProgramBody& body) {
  const MachineOptions& options = parsed.options;
  std::optional<LastSeenScreen> last_seen;
  if (!options.dump_screen.empty()) {
    last_seen.emplace(front_ends.used());
  }
  pc::Machine machine(last_seen ? *last_seen : front_ends.used(), options.adapter);
  std::error_code no_folder;
  pc::picture::ScreenshotFolder screenshots(
      options.screenshot_dir.empty() ? fs::current_path(no_folder) : options.screenshot_dir,
      write_png_by_module);
  if (front_ends.shown != nullptr) {
    front_ends.shown->set_screenshot_taker(
        [&machine, &screenshots] { return screenshots.save(screen_picture(machine)); });
  }
  RunResult result;
  result.message = map_drives(machine.dos, options);
  if (!result.message.empty()) {
    result.status = exit_status::setup_failed;
    return result;
  }
  ChannelStack channels;
  result.message = open_channel(channels, machine, options, argv0);
  if (!result.message.empty()) {
    result.status = exit_status::setup_failed;
    return result;
  }
  result = run_body(machine, program_channel(front_ends, channels), body, parsed.program_arguments);
  if (front_ends.pipe && front_ends.pipe->any_refused() && result.status == exit_status::done) {
    result.status = exit_status::commands_refused;
  }
  if (channels.manager && result.message.empty() &&
      !channels.manager->last_library_error().empty()) {
    result.message = "the form library cannot be used: " +
                     text::escape_control(channels.manager->last_library_error());
  }
  if (channels.trace && result.message.empty() && !channels.trace->write_error().empty()) {
    result.status = result.status == exit_status::done ? exit_status::setup_failed : result.status;
    result.message = channels.trace->write_error();
  }
  close_run(front_ends, machine, last_seen, options, result);
  return result;
}

// The front end a program runs on, or why it cannot run.
struct OpenedFrontEnds {
  FrontEndStack stack;
  FrontEndKind kind = FrontEndKind::terminal;
  std::string error;               // empty when the stack is ready
  int status = exit_status::done;  // the exit status that goes with the error
};

// The front end of the options with the key scripts in front of it.
OpenedFrontEnds open_front_ends(const MachineOptions& options, const ProgramInfo& info) {
  OpenedFrontEnds opened;
  text::Parsed<std::vector<pc::ScriptStep>> keys = load_key_scripts(options.keys);
  opened.status = exit_status::usage;
  if (!keys.ok()) {
    opened.error = std::move(keys.error);
    return opened;
  }
  if (options.raw_answers && !info.reads_commands) {
    opened.error = "option --raw is for a program that reads commands in a pipe (qvtest)";
    return opened;
  }
  const bool input_is_terminal = isatty(STDIN_FILENO) != 0;
  opened.kind = resolve_front_end(options, input_is_terminal);
  // A program at a text prompt may never draw a graphics screen: it asks only for one.
  OpenedFrontEnd front_end =
      open_front_end(opened.kind, std::string(info.name), std::move(keys.value),
                     {options.graphics, info.least_terminal_rows, !info.reads_commands});
  opened.stack.front_end = std::move(front_end.front_end);
  opened.stack.shown = front_end.shown;
  opened.status = exit_status::setup_failed;
  if (!opened.stack.front_end) {
    opened.error = std::move(front_end.error);
    return opened;
  }
  if (info.reads_commands && commands_from_pipe(opened.kind, input_is_terminal)) {
    opened.stack.pipe = std::make_unique<CommandPipe>(std::move(opened.stack.front_end), stdin,
                                                      stdout, options.raw_answers);
    opened.stack.pipe->report_to(stderr, std::string(info.name) + ": ");
  }
  opened.status = exit_status::done;
  return opened;
}

// The help or the version; a full disk or a closed pipe there is a failure like any other.
int print_to_standard_output(const std::string& name, const std::string& text) {
  errno = 0;
  const bool written = std::fputs(text.c_str(), stdout) >= 0;
  if (std::fflush(stdout) == 0 && written) {
    return exit_status::done;
  }
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", name.c_str(),
               std::strerror(errno));
  return exit_status::setup_failed;
}

}  // namespace

KeepsUnsavedWork::KeepsUnsavedWork(UnsavedWork work) {
  registered_work = std::move(work);
  kept_message.clear();
  pc::set_abrupt_end_hooks({[] { return registered_work.held && registered_work.held(); },
                            [](int /*status*/) {
                              if (registered_work.keep) {
                                kept_message = kept_somewhere(registered_work.keep());
                              }
                              if (!kept_message.empty()) {
                                pc::note_kept_line(program_name + ": " + kept_message + "\n");
                              }
                            }});
}

KeepsUnsavedWork::~KeepsUnsavedWork() {
  pc::set_abrupt_end_hooks({});
  registered_work = {};
}

int host_program(int argc, const char* const* argv, const ProgramInfo& info,
                 const ProgramBody& body) {
  ParsedCommandLine parsed = parse_command_line(argc, argv);
  std::string name(info.name);
  if (parsed.options.show_help) {
    std::string help = "Usage: " + name + " " + std::string(info.usage) + "\n" +
                       std::string(info.purpose) + "\n\n" + machine_options_help();
    if (!info.more_help.empty()) {
      help += "\n" + std::string(info.more_help);
    }
    return print_to_standard_output(name, help);
  }
  if (parsed.options.show_version) {
    return print_to_standard_output(name, name + " " + QV_VERSION + "\n");
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", name.c_str(), parsed.error.c_str(),
                 name.c_str());
    return exit_status::usage;
  }

  pc::forget_abrupt_end();
  program_name = name;
  // The terminal front end puts its own over these while it is open, with the terminal's
  // restore; these hold what comes before and after it.
  const ExitOnSignals signals;
  OpenedFrontEnds opened;
  try {
    opened = open_front_ends(parsed.options, info);
  } catch (const pc::ProgramExit& end) {
    return end.status;  // a signal while the window waited for its display
  }
  if (!opened.error.empty()) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), opened.error.c_str());
    return opened.status;
  }
  kept_message.clear();
  RunResult result = run_on_front_end(opened.stack, parsed, argc > 0 ? argv[0] : nullptr, body);
  pc::write_kept_line();
  for (const std::string* message : {&result.message, &result.dump_error}) {
    if (!message->empty()) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), message->c_str());
    }
  }
  return result.status;
}

}  // namespace host
