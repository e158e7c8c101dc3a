#include "mouse/file_name_rule.h"

#include <optional>
#include <string>

#include "pc/dos/dos_names.h"

namespace qvmouse {

bool is_cursor_file_name(std::string_view name) {
  // DOS takes "NAME." as NAME; without the extension a dot is no part of the name.
  if (name.find('.') != std::string_view::npos) {
    return false;
  }
  const std::optional<std::string> canonical = pc::dos_rules::canonical_name(name);
  return canonical && !pc::dos_rules::is_device_name(*canonical);
}

}  // namespace qvmouse
