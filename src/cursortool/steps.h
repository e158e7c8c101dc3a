#pragma once

#include <span>
#include <string>
#include <vector>

#include "cursor/shape.h"
#include "cursortool/options.h"

namespace cursortool {

// The shape after every step in turn, warnings for pixels a shift pushed out, or the error of
// a step that would carry the hot spot beyond the record's 16 bits.
struct [[nodiscard]] Stepped {
  cursor::Shape shape;
  std::vector<std::string> warnings;
  std::string error;

  bool ok() const { return error.empty(); }
};
Stepped apply_steps(const cursor::Shape& shape, std::span<const Step> steps);

}  // namespace cursortool
