#pragma once

#include <vector>

#include "host/options.h"
#include "pc/headless/script_parser.h"
#include "text/parsed.h"

namespace host {

// Reads the --keys-file files and parses every script of --keys and --keys-file: every script's
// steps, in the order given, or the first fault, naming its script and position.
text::Parsed<std::vector<pc::ScriptStep>> load_key_scripts(const std::vector<KeySource>& sources);

}  // namespace host
