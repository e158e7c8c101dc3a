#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "cursortool/options.h"

namespace cursortool {

// The commands an option goes with.
inline constexpr unsigned with_show = 1;  // show and check
inline constexpr unsigned with_convert = 2;
inline constexpr unsigned with_theme = 4;
inline constexpr unsigned with_reading = with_show | with_convert | with_theme;

// Where --help and the manual page list an option.
enum class OptionGroup { transform, reading, writing, theme };

// What an option does with its value (none for an option that takes none): an empty text when
// it is set, else why the value is wrong. `name` is the spelling typed, for messages.
using OptionSetter = std::string (*)(Options& options, std::string_view name,
                                     const std::string& value);

// One option: the parser, --help and the manual page all read it from here, so none of them can
// know an option the others do not.
struct OptionRow {
  std::array<std::string_view, 2> spellings;  // the second empty when it has one
  std::string_view argument;                  // as the help names it, empty when it takes no value
  unsigned commands = 0;
  OptionGroup group = OptionGroup::writing;
  OptionSetter set = nullptr;
  std::string_view help;    // --help: plain text, filled to the terminal's width
  std::string_view manual;  // the manual page: roff, filled to the page source's width
};

std::span<const OptionRow> option_table();

// The row with this spelling, or none.
const OptionRow* option_row(std::string_view spelling);

}  // namespace cursortool
