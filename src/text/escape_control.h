#pragma once

#include <string>
#include <string_view>

namespace text {

// The text as a message may show it on a terminal, where nothing in it may act (a file named
// with ESC ] 0; would retitle the window): the control characters (C0, DEL, C1) and the bytes
// that are no UTF-8 (a terminal may take one as C1) written as \xHH; every other character,
// UTF-8 letters and the backslash among them, as it stands.
[[nodiscard]] std::string escape_control(std::string_view text);

}  // namespace text
