#pragma once

#include <string>

namespace testing_support {

// A host tool's standard output and exit status; the command goes through the shell.
struct ToolRun {
  int status = -1;
  std::string output;
};
ToolRun run_tool(const std::string& command);

// Whether the shell finds the tool on the PATH.
bool have_tool(const std::string& name);

// A path as one shell word.
std::string shell_quoted(const std::string& text);

}  // namespace testing_support

// Skips the test, saying why, where a tool or a file it needs is missing.
#define SKIP_WITHOUT(condition, why) \
  if (!(condition)) {                \
    GTEST_SKIP() << (why);           \
  }
