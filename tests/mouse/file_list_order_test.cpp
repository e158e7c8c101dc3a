// A folder with more cursor files than the list holds, as a user meets it: the whole utility on
// the built-in display manager. DOS hands out a folder's files in name order, so the 216 listed
// are the first 216 by name, whatever order the host folder keeps them in.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "utility_fixture.h"

namespace {

using mouse_testing::BuiltInUtility;

std::string numbered(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "C%05d", number);
  return name;
}

// 500 numbers below 1,000, two of every four (1, 2, 5, 6, 9, ...), C00198 among the first 216
// and C00741 beyond them.
std::vector<int> file_numbers() {
  std::vector<int> numbers;
  for (int number = 0; number < 1000; ++number) {
    if (number % 4 == 1 || number % 4 == 2) {
      numbers.push_back(number);
    }
  }
  return numbers;
}

struct PageCase {
  int page_downs;
  int first_shown;  // places in the list, from 1
  int last_shown;
};

TEST(FileListOrder, TheFirst216NamesOf500AreListed) {
  const std::vector<PageCase> cases = {
      {0, 1, 10},     // the first page
      {21, 211, 216}  // paged to the end: six rows, then empty ones
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.page_downs) + " times PgDn");
    BuiltInUtility run;
    const std::vector<int> numbers = file_numbers();
    ASSERT_EQ(numbers.size(), 500U);
    // Written from the last to the first, so that the folder's own order is no help.
    for (auto number = numbers.rbegin(); number != numbers.rend(); ++number) {
      run.pc.drive_c.write_text(numbered(*number) + ".M", "x");
    }
    const auto entry = [&](int place) { return numbered(numbers.at(place - 1)); };
    run.pc.front_end.script_key(pc::Key::of(pc::KeyName::f1));
    for (int page = 0; page < c.page_downs; ++page) {
      run.pc.front_end.script_key(pc::Key::of(pc::KeyName::page_down));
    }

    const mouse_testing::RunOutcome outcome = run.run();

    ASSERT_TRUE(outcome.exhausted) << run.pc.screen_text();
    const std::string screen = run.pc.screen_text();
    std::size_t before = 0;
    for (int place = c.first_shown; place <= c.last_shown; ++place) {
      const std::size_t at = screen.find(entry(place));
      ASSERT_NE(at, std::string::npos) << entry(place) << " not shown\n" << screen;
      EXPECT_GT(at, before) << entry(place) << " out of order\n" << screen;
      before = at;
    }
    EXPECT_EQ(screen.find(entry(c.last_shown + 1)), std::string::npos) << screen;
    if (c.first_shown > 1) {
      EXPECT_EQ(screen.find(entry(c.first_shown - 1)), std::string::npos) << screen;
    }
    if (c.page_downs == 0) {  // the message stands until the first key
      EXPECT_NE(screen.find("ONLY 216 OF THE FILES ARE LISTED"), std::string::npos) << screen;
    }

    std::string expected;
    for (int place = 1; place <= 216; ++place) {
      expected += entry(place) + "  ";
    }
    EXPECT_EQ(run.utility.state.list_count, 216);
    EXPECT_EQ(run.utility.state.file_list, expected + "zzzzzzzz");
    EXPECT_NE(run.utility.state.file_list.find("C00198"), std::string::npos);
    EXPECT_EQ(run.utility.state.file_list.find("C00741"), std::string::npos);
    // The search stopped at the 217th name, which is not listed.
    EXPECT_EQ(run.utility.state.cursor_name, entry(217) + "  ");
  }
}

}  // namespace
