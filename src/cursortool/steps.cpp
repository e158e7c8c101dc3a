#include "cursortool/steps.h"

#include <cstdint>

#include "cursor/transforms.h"

namespace cursortool {

cursor::Shape apply_steps(const cursor::Shape& shape, std::span<const Step> steps,
                          std::vector<std::string>& warnings) {
  cursor::Shape result = shape;
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::invert:
        result = cursor::inverted(result);
        break;
      case Step::Kind::hot_spot:
        result.hot_spot = {static_cast<std::int16_t>(step.column - 1),
                           static_cast<std::int16_t>(step.row - 1)};
        break;
      case Step::Kind::move: {
        auto moved = cursor::transformed(result, step.transform);
        if (moved.lost_pixels > 0) {
          warnings.push_back(step.option + ": " + std::to_string(moved.lost_pixels) +
                             " pixels pushed out of the picture and lost");
        }
        result = moved.picture;
        break;
      }
    }
  }
  return result;
}

}  // namespace cursortool
