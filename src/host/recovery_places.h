#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Work a program could not keep in its own place (the cursor folder full, read-only, gone, or
// every recovery name there taken), for the host to keep elsewhere.
struct WorkLeftOver {
  std::vector<std::uint8_t> bytes;  // the file's content
  std::vector<std::string> names;   // the names it takes in the state folder, in order
  std::string text;                 // what the bytes hold, readable: the last resort
};

// Keeps the work in the first place that takes it, in order:
//   ${XDG_STATE_HOME:-~/.local/state}/PROGRAM/recovery/, under the first free name;
//   ${TMPDIR:-/tmp}, in a new file of its own (PROGRAM-NAME-XXXXXX.EXT, created exclusively);
// and says where it landed, after `said_first` (why the program's own place failed) and why
// each place before it failed. When none takes it, the message carries the bytes as hex and
// the text, so standard error holds the work itself.
[[nodiscard]] std::string keep_elsewhere(std::string_view program, std::string_view said_first,
                                         const WorkLeftOver& work);

}  // namespace host
