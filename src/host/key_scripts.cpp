#include "host/key_scripts.h"

#include <cstddef>
#include <optional>
#include <string>

#include "text/file_text.h"

namespace host {
namespace {

constexpr std::size_t key_file_size_max = 1 << 20;

// The text of a key file; none when it cannot be read or is too long to be a script.
std::optional<std::string> read_key_file(const std::string& file) {
  std::optional<std::string> text = text::read_file_start(file, key_file_size_max + 1);
  if (text && text->size() > key_file_size_max) {
    return std::nullopt;
  }
  return text;
}

}  // namespace

text::Parsed<std::vector<pc::ScriptStep>> load_key_scripts(const std::vector<KeySource>& sources) {
  std::vector<pc::ScriptStep> steps;
  for (const KeySource& source : sources) {
    const std::string name =
        source.from_file ? "key file '" + source.text_or_file + "'" : std::string("--keys");
    const std::optional<std::string> text =
        source.from_file ? read_key_file(source.text_or_file) : source.text_or_file;
    if (!text) {
      return text::Failure{"cannot read the " + name};
    }
    pc::ParsedScript parsed = pc::parse_script(*text);
    if (parsed.error) {
      return text::Failure{name + ", " + pc::describe_error(*parsed.error)};
    }
    steps.insert(steps.end(), parsed.steps.begin(), parsed.steps.end());
  }
  return steps;
}

}  // namespace host
