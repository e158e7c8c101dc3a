#include "cursortool/manual_lists.h"

#include "cursortool/cursor_names.h"
#include "cursortool/option_lists.h"
#include "cursortool/usage.h"

namespace cursortool {
namespace {

constexpr std::string_view transforms_begin = ".\\\" The transforms, made from the option table:";
constexpr std::string_view transforms_end = ".\\\" End of the transforms.";
constexpr std::string_view options_begin = ".\\\" The options, made from the option table:";
constexpr std::string_view options_end = ".\\\" End of the options.";

std::string options_manual() {
  return "Reading, for every command:\n" + option_manual(OptionGroup::reading) + ".PP\nWriting:\n" +
         option_manual(OptionGroup::writing) + ".PP\nFor \\fBtheme\\fR:\n" +
         option_manual(OptionGroup::theme);
}

}  // namespace

std::vector<ManualList> manual_lists() {
  return {
      {manual_formats_begin, manual_formats_end, manual_formats()},
      {transforms_begin, transforms_end, option_manual(OptionGroup::transform)},
      {options_begin, options_end, options_manual()},
      {manual_names_begin, manual_names_end, manual_cursor_names()},
  };
}

std::optional<ListSpan> list_span(std::string_view page, const ManualList& list) {
  const std::string begin = std::string(list.begin) + "\n";
  const std::size_t from = page.find(begin);
  const std::size_t to = page.find(list.end);
  if (from == std::string_view::npos || to == std::string_view::npos || to < from) {
    return std::nullopt;
  }
  return ListSpan{from + begin.size(), to};
}

}  // namespace cursortool
