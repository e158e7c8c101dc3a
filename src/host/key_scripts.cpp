#include "host/key_scripts.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace host {
namespace {

constexpr std::streamsize key_file_size_max = 1 << 20;

// The text of a key file; none when it cannot be read or is too long to be a script.
std::optional<std::string> read_key_file(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  std::string text = contents.str();
  if (in.bad() || static_cast<std::streamsize>(text.size()) > key_file_size_max) {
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
