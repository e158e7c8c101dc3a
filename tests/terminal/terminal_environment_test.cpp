// Where the start-up questions go, as the environment tells: tmux and GNU screen (by their
// variables or their terminal types) and the Linux console get no kitty graphics query.
#include "pc/terminal/terminal_environment.h"

#include <gtest/gtest.h>

#include <ostream>

namespace pc::terminal {
namespace {

struct EnvironmentCase {
  const char* what;
  TerminalEnvironment environment;
  bool multiplexer;
  bool kitty_query;
};

// NOLINTNEXTLINE(readability-identifier-naming): the name gtest looks for
void PrintTo(const EnvironmentCase& c, std::ostream* out) {
  *out << c.what;
}

class Environments : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(Environments, DecideTheQuestions) {
  const EnvironmentCase& c = GetParam();
  EXPECT_EQ(inside_multiplexer(c.environment), c.multiplexer);
  EXPECT_EQ(may_ask_kitty(c.environment), c.kitty_query);
}

constexpr const char* tmux_socket = "/tmp/tmux-1000/default,4242,0";

INSTANTIATE_TEST_SUITE_P(
    Cases, Environments,
    testing::Values(
        EnvironmentCase{"a terminal window", {"xterm-256color", "", ""}, false, true},
        EnvironmentCase{"kitty", {"xterm-kitty", "", ""}, false, true},
        EnvironmentCase{"no TERM at all", {"", "", ""}, false, true},
        EnvironmentCase{"the Linux console", {"linux", "", ""}, false, false},
        EnvironmentCase{"tmux", {"tmux-256color", tmux_socket, ""}, true, false},
        EnvironmentCase{
            "tmux with an xterm TERM", {"xterm-256color", tmux_socket, ""}, true, false},
        EnvironmentCase{"tmux's TERM without its variable (sudo)", {"tmux", "", ""}, true, false},
        EnvironmentCase{"screen", {"screen", "", "4242.pts-0.host"}, true, false},
        EnvironmentCase{"screen's TERM without its variable (ssh)",
                        {"screen.xterm-256color", "", ""},
                        true,
                        false},
        EnvironmentCase{"screen with an xterm TERM", {"xterm", "", "4242.pts-0.host"}, true, false},
        EnvironmentCase{
            "a TERM that only contains the word", {"xterm-screen", "", ""}, false, true}));

}  // namespace
}  // namespace pc::terminal
