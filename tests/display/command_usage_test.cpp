// What --help and the documents say of the commands names commands the display manager knows.
#include <string>
#include <string_view>

#include "display/command_usage.h"
#include "display/interpreter.h"
#include "display_fixture.h"

namespace {

using display_testing::DisplayFixture;

// "MOUSE,Y / N / C=path / ?" -> "MOUSE"; "SCRE[,VERIF][,RC]" -> "SCRE".
std::string keyword_of(std::string_view written) {
  const std::size_t start = written.find_first_not_of('`');
  const std::size_t end = written.find_first_of(",[` ", start);
  return std::string(written.substr(start, end - start));
}

TEST(CommandUsage, EveryListedCommandIsKnown) {
  DisplayFixture fixture;
  std::vector<std::string> keywords;
  for (const display::CommandUsage& command : display::Interpreter::usages()) {
    keywords.push_back(keyword_of(command.usage));
    EXPECT_FALSE(command.summary.empty()) << command.usage;
    EXPECT_FALSE(command.writings.empty()) << command.usage << " is not in the documents";
    for (const display::CommandWriting& writing : command.writings) {
      for (std::size_t at = 0; at != std::string_view::npos;) {
        keywords.push_back(keyword_of(writing.written.substr(at)));
        at = writing.written.find(" / `", at);
        at = at == std::string_view::npos ? at : at + 3;
      }
    }
  }
  for (const std::string& keyword : keywords) {
    EXPECT_NE(fixture.answer(keyword), "2 1") << keyword << " is no command";
  }
}

}  // namespace
