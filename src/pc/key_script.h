#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/key.h"

namespace pc {

struct KeyScript {
  std::vector<Key> keys;
  std::string error;  // empty when the whole script was read
};

// Keys written as text for tests: plain characters stand for themselves, names in braces for
// the others: {ESC} {RET} {TAB} {BAT} {UP} {DOWN} {RIGHT} {LEFT} {F1}..{F10} {PGUP} {PGDN}
// {HOME} {END} {INS} {DEL} {BS} {CLICK r c}, {MOVE r c} (the pointer to a cell), {MOVE r c x y}
// (to a pixel in that cell) and {{ for a brace. A malformed script gives the keys before the
// fault and the reason.
KeyScript parse_key_script(std::string_view script);

}  // namespace pc
