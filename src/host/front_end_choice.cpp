#include "host/front_end_choice.h"

#include "host/window_module_loader.h"
#include "pc/headless/scripted_front_end.h"
#include "pc/terminal/terminal_front_end.h"

namespace host {
namespace {

std::unique_ptr<pc::FrontEnd> open_shown(FrontEndKind kind, const std::string& program_name,
                                         const TerminalNeeds& terminal, std::string& error) {
  switch (kind) {
    case FrontEndKind::window:
      return open_window_from_module(program_name, error);
    case FrontEndKind::terminal:
    case FrontEndKind::headless:
      break;
  }
  using Asking = pc::TerminalFrontEnd::Asking;
  std::unique_ptr<pc::TerminalFrontEnd> opened = pc::TerminalFrontEnd::open(
      terminal.graphics,
      terminal.ask_at_start ? Asking::at_start : Asking::at_first_graphics_screen, error);
  if (opened) {
    opened->need_rows(terminal.least_rows);
  }
  return opened;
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
  std::unique_ptr<pc::FrontEnd> shown = open_shown(kind, program_name, terminal, opened.error);
  opened.shown = shown.get();
  if (!shown || keys.empty()) {
    opened.front_end = std::move(shown);
  } else {
    opened.front_end = std::make_unique<pc::ScriptedFrontEnd>(std::move(keys), std::move(shown));
  }
  return opened;
}

}  // namespace host
