#include "host/program_host.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "display/display_manager.h"
#include "host/embedded_channel.h"
#include "host/front_end_choice.h"
#include "host/machine_setup.h"
#include "host/options.h"
#include "host/screen_dump.h"
#include "host/trace_channel.h"
#include "pc/front_end.h"
#include "pc/machine.h"
#include "pc/picture/screenshots.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr int status_no_terminal = 1;
constexpr int status_bad_setup = 2;

struct RunResult {
  int status = 0;
  std::string message;  // for standard error, once the terminal is restored
};

// Builds the machine on the front end, runs the body, and tears the front end down before the
// screen dump, so the terminal is itself again whatever happened.
RunResult run_on_front_end(std::unique_ptr<pc::FrontEnd> front_end,
                           const host::ParsedCommandLine& parsed, const char* argv0,
                           const ProgramBody& body) {
  const host::MachineOptions& options = parsed.options;
  pc::Machine machine(*front_end, options.adapter);
  std::error_code no_folder;
  pc::picture::ScreenshotFolder screenshots(
      options.screenshot_dir.empty() ? fs::current_path(no_folder) : options.screenshot_dir);
  front_end->set_screenshot_taker(
      [&machine, &screenshots] { return screenshots.save(screen_picture(machine)); });
  RunResult result;
  result.message = map_drives(machine.dos, options);
  if (!result.message.empty()) {
    result.status = status_bad_setup;
    return result;
  }

  std::optional<display::DisplayManager> manager;
  std::unique_ptr<client::Channel> channel;
  if (options.display_manager) {
    manager.emplace(machine, display::Settings{forms_folder(options, argv0)});
    channel = std::make_unique<EmbeddedChannel>(*manager);
  } else {
    channel = std::make_unique<client::AbsentChannel>();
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
  client::Channel& used = trace ? static_cast<client::Channel&>(*trace) : *channel;

  try {
    result.status = pc::run_program([&] { body(machine, used, parsed.program_arguments); });
  } catch (const std::exception& failure) {
    result.status = status_no_terminal;
    result.message = std::string("internal error: ") + failure.what();
  }
  if (manager && result.message.empty() && !manager->last_library_error().empty()) {
    result.message = "the form library cannot be used: " + manager->last_library_error();
  }
  if (trace && result.message.empty() && !trace->write_error().empty()) {
    result.status = result.status == 0 ? status_no_terminal : result.status;
    result.message = trace->write_error();
  }
  front_end.reset();
  if (!options.dump_screen.empty()) {
    std::string dump_error = write_screen_dump(machine, options.dump_screen);
    if (!dump_error.empty() && result.message.empty()) {
      result.status = status_bad_setup;
      result.message = dump_error;
    }
  }
  return result;
}

}  // namespace

int host_program(int argc, const char* const* argv, const ProgramInfo& info,
                 const ProgramBody& body) {
  host::ParsedCommandLine parsed = host::parse_command_line(argc, argv);
  std::string name(info.name);
  if (parsed.options.show_help) {
    std::printf("Usage: %s %s\n%s\n\n%s", name.c_str(), std::string(info.usage).c_str(),
                std::string(info.purpose).c_str(), host::machine_options_help().c_str());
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
  std::unique_ptr<pc::FrontEnd> front_end = open_front_end(parsed.options, name, error);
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

}  // namespace host
