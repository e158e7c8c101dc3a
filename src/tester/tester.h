#pragma once

namespace pc {
class Machine;
}
namespace client {
class Channel;
}

namespace qvtest {

// The command tester: runs until the user enters an empty line (or the client's fatal stop).
// Ends through pc::ProgramExit; call it inside pc::run_program.
void run(pc::Machine& machine, client::Channel& channel);

}  // namespace qvtest
