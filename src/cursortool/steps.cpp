#include "cursortool/steps.h"

#include <cstdint>

#include "cursor/transforms.h"

namespace cursortool {
namespace {

bool fits_16_bits(int value) {
  return value >= INT16_MIN && value <= INT16_MAX;
}

// The moved shape, or an error when its hot spot would leave the record's range.
[[nodiscard]] std::string move(cursor::Shape& shape, const Step& step,
                               std::vector<std::string>& warnings) {
  cursor::Point hot =
      cursor::moved(cursor::Point{shape.hot_spot.x, shape.hot_spot.y}, step.transform);
  if (!fits_16_bits(hot.x) || !fits_16_bits(hot.y)) {
    return step.option + ": the hot spot would be at x " + std::to_string(hot.x) + ", y " +
           std::to_string(hot.y) + ", beyond what the record can hold";
  }
  auto moved = cursor::transformed(shape, step.transform);
  if (moved.lost_pixels > 0) {
    warnings.push_back(step.option + ": " + std::to_string(moved.lost_pixels) +
                       " pixels pushed out of the picture and lost");
  }
  shape = moved.picture;
  return {};
}

}  // namespace

Stepped apply_steps(const cursor::Shape& shape, std::span<const Step> steps) {
  Stepped result{shape, {}, {}};
  for (const Step& step : steps) {
    switch (step.kind) {
      case Step::Kind::invert:
        result.shape = cursor::inverted(result.shape);
        break;
      case Step::Kind::hot_spot:
        result.shape.hot_spot = {static_cast<std::int16_t>(step.column - 1),
                                 static_cast<std::int16_t>(step.row - 1)};
        break;
      case Step::Kind::move:
        result.error = move(result.shape, step, result.warnings);
        break;
    }
    if (!result.error.empty()) {
      break;
    }
  }
  return result;
}

}  // namespace cursortool
