#include "cursor/dos_hot_spot.h"

#include <cstdlib>

namespace cursor {
namespace {

constexpr int farthest = 16;  // the driver's range, either way

}  // namespace

std::vector<std::string> dos_hot_spot_warnings(const HotSpot& hot_spot) {
  std::vector<std::string> warnings;
  if (hot_spot.x % 2 != 0) {
    warnings.push_back("the hot spot's x " + std::to_string(hot_spot.x) +
                       " is odd: in the 4-colour modes (04h, 05h) two mask bits make one pixel, "
                       "and the driver asks for an even x");
  }
  if (std::abs(hot_spot.x) > farthest || std::abs(hot_spot.y) > farthest) {
    warnings.push_back("the hot spot (x " + std::to_string(hot_spot.x) + ", y " +
                       std::to_string(hot_spot.y) +
                       ") lies outside -16 ... 16, the range the mouse driver takes");
  }
  return warnings;
}

}  // namespace cursor
