#include "host/program_host.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "host/options.h"

namespace {

const host::ProgramInfo info{"qvtest", "[options]", "Tries display-manager commands."};

struct HostOutcome {
  int status = -1;
  std::string out;
  std::string err;
  bool body_ran = false;
};

HostOutcome host(std::vector<const char*> argv) {
  HostOutcome outcome;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  outcome.status =
      host::host_program(static_cast<int>(argv.size()), argv.data(), info,
                         [&](pc::Machine&, client::Channel&, const std::vector<std::string>&) {
                           outcome.body_ran = true;
                         });
  outcome.out = testing::internal::GetCapturedStdout();
  outcome.err = testing::internal::GetCapturedStderr();
  return outcome;
}

TEST(ProgramHost, HelpShowsUsagePurposeAndTheMachineOptions) {
  HostOutcome outcome = host({"qvtest", "--help"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_FALSE(outcome.body_ran);
  EXPECT_EQ(outcome.out.rfind("Usage: qvtest [options]\nTries display-manager commands.\n", 0), 0U)
      << outcome.out;
  EXPECT_NE(outcome.out.find(host::machine_options_help()), std::string::npos);
}

TEST(ProgramHost, VersionShowsTheNameAndVersion) {
  HostOutcome outcome = host({"qvtest", "--version"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(std::regex_match(outcome.out, std::regex("qvtest [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << outcome.out;
  EXPECT_FALSE(outcome.body_ran);
}

TEST(ProgramHost, WrongOptionsGoToStandardErrorWithStatusTwo) {
  HostOutcome outcome = host({"qvtest", "--adapter", "nonesuch"});
  EXPECT_EQ(outcome.status, 2);
  EXPECT_FALSE(outcome.body_ran);
  EXPECT_TRUE(outcome.out.empty());
  EXPECT_EQ(outcome.err.rfind("qvtest: ", 0), 0U) << outcome.err;
  EXPECT_NE(outcome.err.find("--help"), std::string::npos);
}

}  // namespace
