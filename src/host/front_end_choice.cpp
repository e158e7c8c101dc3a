#include "host/front_end_choice.h"

#include <utility>

#include "host/window_module_loader.h"
#include "pc/headless/scripted_front_end.h"
#include "pc/terminal/terminal_front_end.h"

namespace host {
namespace {

text::Parsed<std::unique_ptr<pc::FrontEnd>> open_shown(FrontEndKind kind,
                                                       const std::string& program_name,
                                                       const TerminalNeeds& terminal) {
  switch (kind) {
    case FrontEndKind::window:
      return open_window_from_module(program_name);
    case FrontEndKind::terminal:
    case FrontEndKind::headless:
      break;
  }
  using Asking = pc::TerminalFrontEnd::Asking;
  pc::TerminalFrontEnd::Opened opened = pc::TerminalFrontEnd::open(
      terminal.graphics,
      terminal.ask_at_start ? Asking::at_start : Asking::at_first_graphics_screen);
  if (!opened.ok()) {
    return text::Failure{std::move(opened.error)};
  }
  opened.value->need_rows(terminal.least_rows);
  return std::unique_ptr<pc::FrontEnd>(std::move(opened.value));
}

}  // namespace

FrontEndKind resolve_front_end(const MachineOptions& options, bool input_is_terminal) {
  if (options.front_end_chosen || input_is_terminal) {
    return options.front_end;
  }
  return FrontEndKind::headless;
}

bool commands_from_pipe(FrontEndKind resolved, bool input_is_terminal) {
  return resolved == FrontEndKind::headless && !input_is_terminal;
}

OpenedFrontEnd open_front_end(FrontEndKind kind, const std::string& program_name,
                              std::vector<pc::ScriptStep> keys, const TerminalNeeds& terminal) {
  OpenedFrontEnd opened;
  if (kind == FrontEndKind::headless) {
    opened.front_end = std::make_unique<pc::ScriptedFrontEnd>(std::move(keys), nullptr);
    return opened;
  }
  text::Parsed<std::unique_ptr<pc::FrontEnd>> made = open_shown(kind, program_name, terminal);
  opened.error = std::move(made.error);
  std::unique_ptr<pc::FrontEnd> shown = std::move(made.value);
  opened.shown = shown.get();
  if (!shown || keys.empty()) {
    opened.front_end = std::move(shown);
  } else {
    opened.front_end = std::make_unique<pc::ScriptedFrontEnd>(std::move(keys), std::move(shown));
  }
  return opened;
}

}  // namespace host
