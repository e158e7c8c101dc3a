#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cursor/picture.h"

namespace cursor {

// The picture of one image of a Windows cursor or icon stored as a bitmap (not as a PNG): 1, 4,
// 8, 24 or 32 bits a pixel and the AND mask.
PictureReading picture_of_windows_bitmap(std::span<const std::uint8_t> image,
                                         const ReadOptions& options, const PictureRule& rule);

}  // namespace cursor
