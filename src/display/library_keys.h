#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pc/key.h"
#include "text/parsed.h"

namespace display {

// "FK0=RET,Y=RET,N=ESC": keys that act as another named key in a form ("SAME" in a library).
// The key on the left is a three-letter name or one letter or digit (typed in either case); the
// one on the right a three-letter name.
// A later binding of a key replaces an earlier one.
text::Parsed<std::vector<std::pair<std::string, pc::KeyName>>> parse_same_keys(
    std::string_view list);

}  // namespace display
