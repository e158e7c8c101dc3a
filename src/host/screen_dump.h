#pragma once

#include <filesystem>
#include <string>

namespace pc {
class Video;
}

namespace host {

// Writes the screen as rows of text; returns a message on failure, empty on success.
std::string write_screen_dump(const pc::Video& video, const std::filesystem::path& file);

}  // namespace host
