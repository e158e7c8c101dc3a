#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/answer.h"
#include "display/command_usage.h"
#include "display/display_manager.h"
#include "display/drawing.h"
#include "display/form.h"
#include "display/form_library.h"
#include "display/mouse_pointer.h"

namespace pc {
class Machine;
}

namespace display {

inline constexpr std::string_view version_text = "5.10";
// Forms on the screen at once: the current one and up to seven opened over it.
inline constexpr std::size_t max_open_forms = 8;

// The command interpreter: one command text in, one answer out. Each keyword, matched on its
// first four letters without regard to case, has one short handler.
class Interpreter {
 public:
  Interpreter(pc::Machine& machine, Settings settings);

  Answer execute(std::string_view command);

  // What tests and the benchmarks look at.
  const std::string& last_refusal() const { return last_refusal_; }
  // Why the last library load failed on a file that is there (damaged, too large); empty after
  // a load that succeeded or found no file at all.
  const std::string& last_library_error() const { return library_error_; }
  const Form* current_form() const { return layers_.empty() ? nullptr : &layers_.back().form; }
  int bios_mode() const { return bios_mode_; }
  // How each command is written, in the order of the command table (display/command_usage.h).
  static std::vector<CommandUsage> usages();

 private:
  using Handler = Answer (Interpreter::*)(std::string_view arguments);
  struct Command {
    std::string_view keyword;
    Handler handler;
    CommandUsage usage;
  };
  static const std::vector<Command>& commands();

  struct Layer {
    Form form;
    SavedScreen beneath;
  };

  // Library and forms (library_commands.cpp).
  Answer library(std::string_view arguments);
  Answer version(std::string_view arguments);
  Answer diagnosis(std::string_view arguments);
  Answer use(std::string_view arguments);
  Answer open(std::string_view arguments);
  Answer close(std::string_view arguments);
  // Fields (field_commands.cpp).
  Answer display(std::string_view arguments);
  Answer record(std::string_view arguments);
  Answer first(std::string_view arguments);
  Answer current(std::string_view arguments);
  Answer scroll_down(std::string_view arguments);
  Answer scroll_up(std::string_view arguments);
  // Runs and messages (run_commands.cpp).
  Answer exit_keys(std::string_view arguments);
  Answer screen(std::string_view arguments);
  Answer error_message(std::string_view arguments);
  Answer message(std::string_view arguments);
  // The machine (device_commands.cpp).
  Answer mouse(std::string_view arguments);
  Answer colour(std::string_view arguments);
  Answer mode(std::string_view arguments);

  Answer refuse(Refusal digit, std::string why);
  // The answer to a USE or OPEN of a form the library lacks: a refusal, and a message that
  // stays until the user has seen it in a run of a form.
  Answer missing_form(std::string_view name);
  // The opened form leaves the screen and what was beneath comes back.
  void take_off_opened_form();
  Form* top() { return layers_.empty() ? nullptr : &layers_.back().form; }
  void redraw();
  void show_message(std::string_view text, std::uint8_t attribute);
  // A field of the current form as "NAME" or "NAME,n"; on failure `refusal` is set.
  struct Target {
    FieldRef ref;
    std::optional<int> number;  // the n after the name
  };
  std::optional<Target> target_of(std::string_view text, Answer& refusal);
  Answer shift(std::string_view arguments, int step);

  pc::Machine& machine_;
  Settings settings_;
  std::shared_ptr<const FormLibrary> library_;
  std::vector<Layer> layers_;
  MessageLine message_;
  Colours colours_ = normal_colours();
  std::string pointer_file_;  // where the pointer's shape came from; empty for the arrow
  int bios_mode_ = 3;
  std::string last_refusal_;
  std::string library_error_;
  std::string notice_;          // shown again as the next form run begins
  bool stand_in_open_ = false;  // the opened form on top stands in for a missing one
};

}  // namespace display
