// Writes the lists made from the tables into the documents: the display manager's commands into
// docs/display-manager.md and man/qvtest.1, the machine's options into man/qvmouse.1 and
// man/qvtest.1.
//   qv_manual_lists SOURCE-DIR   (the build's target manual_lists runs it)
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "display/command_usage.h"
#include "host/option_manual.h"

namespace {

struct Block {
  std::string_view file;  // under the source folder
  std::string_view begin;
  std::string_view end;
  std::string text;
};

// Replaces what stands between the line `begin` and the line `end`; false when they are not there.
bool replace_block(std::string& page, const Block& block) {
  const std::string begin = std::string(block.begin) + "\n";
  std::size_t from = page.find(begin);
  const std::size_t to = page.find(block.end);
  if (from == std::string::npos || to == std::string::npos || to < from) {
    return false;
  }
  from += begin.size();
  page.replace(from, to - from, block.text);
  return true;
}

bool write_block(const std::string& folder, const Block& block) {
  const std::string path = folder + "/" + std::string(block.file);
  std::ifstream in(path);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in || !replace_block(page, block)) {
    std::cerr << path << ": no lines '" << block.begin << "' and '" << block.end << "'\n";
    return false;
  }
  std::ofstream out(path);
  out << page;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: qv_manual_lists SOURCE-DIR\n";
    return 2;
  }
  const Block blocks[] = {
      {"docs/display-manager.md", display::markdown_commands_begin, display::markdown_commands_end,
       display::command_table_markdown()},
      {"man/qvtest.1", display::manual_commands_begin, display::manual_commands_end,
       display::command_lines("")},
      {"man/qvtest.1", host::manual_options_begin, host::manual_options_end,
       host::machine_option_names_manual()},
      {"man/qvmouse.1", host::manual_options_begin, host::manual_options_end,
       host::machine_options_manual()},
      {"man/qvmouse.1", host::manual_environment_begin, host::manual_environment_end,
       host::machine_environment_manual()},
  };
  bool written = true;
  for (const Block& block : blocks) {
    written = write_block(argv[1], block) && written;
  }
  return written ? 0 : 1;
}
