/*
 * Reports a broken rule on stderr, then aborts, so no check continues.
 */
#include <cstdio>
#include <cstdlib>

#include "support/fuzz_input.h"

namespace fuzzing {

void broken_rule(std::string_view rule) {
  std::fprintf(stderr, "fuzz target: %.*s\n", static_cast<int>(rule.size()), rule.data());
  std::abort();
}

}  // namespace fuzzing
