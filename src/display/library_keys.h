#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/key.h"

namespace display {

// "FK0=RET,Y=RET,N=ESC": keys that act as another named key in a form ("SAME" in a library).
// The key on the left is a three-letter name or one letter or digit (typed in either case); the
// one on the right a three-letter name.
std::optional<std::vector<std::pair<std::string, pc::KeyName>>> parse_same_keys(
    std::string_view text, std::string& error);

}  // namespace display
