#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "cursor/formats.h"
#include "cursor/transforms.h"
#include "cursortool/options.h"
#include "text/parsed.h"

namespace cursortool {

// The readers of the options' values, each with the message the user sees for a wrong one.

// A whole number from 1 to `highest`.
text::Parsed<int> counted(std::string_view name, const std::string& value, int highest);
// "A,B" as two whole numbers.
text::Parsed<std::pair<int, int>> number_pair(std::string_view name, const std::string& value);
// 90, 180 or 270 as a turn.
text::Parsed<cursor::Move> turn(const std::string& value);
text::Parsed<cursor::InvertedAs> inverted_as(const std::string& value);

// A step of the conversion as `name` and `value` give it, added to the options' steps.
std::string add_step(Options& options, Step::Kind kind, cursor::Transform transform,
                     std::string option);

}  // namespace cursortool
