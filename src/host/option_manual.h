#pragma once

#include <string>
#include <string_view>

namespace host {

// The manual pages' lists of the machine's options, made from the option table (roff).
// Each option as a tagged paragraph, with its environment variable where it has one.
std::string machine_options_manual();
// The options' names in one sentence: "\-\-drive, \-\-adapter, ... and \-\-version."
std::string machine_option_names_manual();
// Which variables stand for which options, and which options have none.
std::string machine_environment_manual();

// Where the generated lists stand in man/qvmouse.1 and man/qvtest.1;
// `cmake --build --preset default --target manual_lists` writes them anew.
inline constexpr std::string_view manual_options_begin =
    ".\\\" The machine options, made from their table: do not edit by hand.";
inline constexpr std::string_view manual_options_end = ".\\\" End of the machine options.";
inline constexpr std::string_view manual_environment_begin =
    ".\\\" The environment, made from the option table: do not edit by hand.";
inline constexpr std::string_view manual_environment_end = ".\\\" End of the environment.";

}  // namespace host
