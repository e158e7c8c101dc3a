#pragma once

#include <string>
#include <vector>

#include "host/options.h"
#include "pc/headless/script_parser.h"

namespace host {

struct LoadedKeys {
  std::vector<pc::ScriptStep> steps;  // every script's steps, in the order given
  std::string error;                  // the first fault, naming its script and position
};

// Reads the --keys-file files and parses every script of --keys and --keys-file.
LoadedKeys load_key_scripts(const std::vector<KeySource>& sources);

}  // namespace host
