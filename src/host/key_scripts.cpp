#include "host/key_scripts.h"

#include <fstream>
#include <sstream>

namespace host {
namespace {

constexpr std::streamsize key_file_size_max = 1 << 20;

// The text of a key file; false when it cannot be read or is too long to be a script.
bool read_key_file(const std::string& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return false;
  }
  std::ostringstream contents;
  contents << in.rdbuf();
  text = contents.str();
  return !in.bad() && static_cast<std::streamsize>(text.size()) <= key_file_size_max;
}

}  // namespace

LoadedKeys load_key_scripts(const std::vector<KeySource>& sources) {
  LoadedKeys loaded;
  for (const KeySource& source : sources) {
    std::string text = source.text_or_file;
    const std::string name =
        source.from_file ? "key file '" + source.text_or_file + "'" : std::string("--keys");
    if (source.from_file && !read_key_file(source.text_or_file, text)) {
      loaded.error = "cannot read the " + name;
      return loaded;
    }
    pc::ParsedScript parsed = pc::parse_script(text);
    if (parsed.error) {
      loaded.error = name + ", " + pc::describe_error(*parsed.error);
      return loaded;
    }
    loaded.steps.insert(loaded.steps.end(), parsed.steps.begin(), parsed.steps.end());
  }
  return loaded;
}

}  // namespace host
