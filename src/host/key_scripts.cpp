#include "host/key_scripts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "text/escape_control.h"
#include "text/file_text.h"

namespace host {
namespace {

constexpr std::size_t key_file_size_max = 1 << 20;

struct KeyFile {
  std::optional<std::string> text;  // none when it cannot be read, or is too long
  std::string error;
};

// The text of a key file, read no further than one byte past the longest script, so neither a
// huge file nor an endless one (/dev/zero) costs more than that.
KeyFile read_key_file(const std::string& file) {
  std::optional<std::string> text = text::read_file_start(file, key_file_size_max + 1);
  if (!text) {
    return {std::nullopt, "cannot read the key file '" + text::escape_control(file) + "'"};
  }
  if (text->size() > key_file_size_max) {
    return {std::nullopt, "the key file '" + text::escape_control(file) + "' is larger than 1 MiB"};
  }
  return {std::move(text), {}};
}

}  // namespace

text::Parsed<std::vector<pc::ScriptStep>> load_key_scripts(const std::vector<KeySource>& sources) {
  std::vector<pc::ScriptStep> steps;
  for (const KeySource& source : sources) {
    const std::string name = source.from_file
                                 ? "key file '" + text::escape_control(source.text_or_file) + "'"
                                 : std::string("--keys");
    KeyFile read =
        source.from_file ? read_key_file(source.text_or_file) : KeyFile{source.text_or_file, {}};
    if (!read.text) {
      return text::Failure{std::move(read.error)};
    }
    pc::ParsedScript parsed = pc::parse_script(*read.text);
    if (parsed.error) {
      return text::Failure{name + ", " + pc::describe_error(*parsed.error)};
    }
    steps.insert(steps.end(), parsed.steps.begin(), parsed.steps.end());
  }
  return steps;
}

}  // namespace host
