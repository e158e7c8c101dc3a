#include <string>
#include <vector>

#include "host/program_host.h"
#include "tester/tester.h"

int main(int argc, char** argv) {
  // The tester takes no arguments of its own; anything after the machine's options is ignored.
  return host::host_program(
      argc, argv,
      {"qvtest", "[options]",
       "Sends each typed line to the display manager and shows the decoded answer.", true},
      [](pc::Machine& machine, client::Channel& channel, const std::vector<std::string>&) {
        qvtest::run(machine, channel);
      });
}
