/*
 * Translates between key values and three-letter display names, in both directions, by a linear
 * search of one constant table. Both functions read the same rows, so a key added there is known
 * to each at once. The names are string literals, so a returned view stays valid for the whole
 * run.
 */
#include "display/key_names.h"

#include <array>

namespace display {
namespace {

struct DisplayName {
  pc::KeyName name;
  std::string_view display;
};

// The size must equal the number of rows: a larger one would leave entries with an empty display,
// which key_named would then match for an empty name.
constexpr std::array<DisplayName, 24> display_names = {{
    {pc::KeyName::escape, "ESC"},      {pc::KeyName::enter, "RET"},
    {pc::KeyName::tab, "TAB"},         {pc::KeyName::back_tab, "BAT"},
    {pc::KeyName::up, "UPA"},          {pc::KeyName::down, "DNA"},
    {pc::KeyName::right, "RIA"},       {pc::KeyName::left, "LEA"},
    {pc::KeyName::f1, "FK1"},          {pc::KeyName::f2, "FK2"},
    {pc::KeyName::f3, "FK3"},          {pc::KeyName::f4, "FK4"},
    {pc::KeyName::f5, "FK5"},          {pc::KeyName::f6, "FK6"},
    {pc::KeyName::f7, "FK7"},          {pc::KeyName::f8, "FK8"},
    {pc::KeyName::f9, "FK9"},          {pc::KeyName::f10, "FK0"},
    {pc::KeyName::page_up, "PGU"},     {pc::KeyName::page_down, "PGD"},
    {pc::KeyName::shift_up, "SUA"},    {pc::KeyName::shift_down, "SDA"},
    {pc::KeyName::shift_right, "SRA"}, {pc::KeyName::shift_left, "SLA"},
}};

}  // namespace

std::string_view display_key_name(pc::KeyName name) {
  for (const DisplayName& entry : display_names) {
    if (entry.name == name) {
      return entry.display;
    }
  }
  return {};
}

std::optional<pc::KeyName> key_named(std::string_view display_name) {
  for (const DisplayName& entry : display_names) {
    if (entry.display == display_name) {
      return entry.name;
    }
  }
  return std::nullopt;
}

}  // namespace display
