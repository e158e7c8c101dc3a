#include "support/run_tool.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace testing_support {

ToolRun run_tool(const std::string& command) {
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    return run;
  }
  std::array<char, 4096> block{};
  std::size_t got = 0;
  while ((got = std::fread(block.data(), 1, block.size(), pipe)) > 0) {
    run.output.append(block.data(), got);
  }
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool have_tool(const std::string& name) {
  return run_tool("command -v " + shell_quoted(name) + " >/dev/null 2>&1").status == 0;
}

std::string shell_quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

}  // namespace testing_support
