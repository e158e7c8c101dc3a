#pragma once

#include <span>
#include <string>
#include <vector>

#include "cursor/shape.h"
#include "cursortool/options.h"

namespace cursortool {

// The shape after every step in turn; warnings for pixels a shift pushed out.
cursor::Shape apply_steps(const cursor::Shape& shape, std::span<const Step> steps,
                          std::vector<std::string>& warnings);

}  // namespace cursortool
