#pragma once

#include <string>
#include <string_view>

namespace pc {
class Video;
}

namespace qvmouse {

// The start directory as start-up reads it back from the first 30 columns of the screen's first
// row: the text before the first blank. A row that holds no blank there (a path of 30
// characters or more) or starts with one cannot be cut, and whole_path stands instead.
std::string read_start_directory(const pc::Video& video, std::string_view whole_path);

}  // namespace qvmouse
