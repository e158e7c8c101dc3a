#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pc {
class Dos;
}

namespace display {

// The largest library read, whichever way it is found.
inline constexpr std::size_t max_library_bytes = std::size_t{512} * 1024;

// The text of a form library, or why there is none.
struct LibraryFile {
  std::optional<std::string> text;
  std::string source;    // the DOS path, or the host path of the forms folder's copy
  std::string why;       // when there is no text
  bool missing = false;  // no such file anywhere, as opposed to one that cannot be used
};

// Reads the library a program names through DOS. When no such file is there, a file of the
// same name in the forms folder serves instead, but only a valid 8.3 name of a form library
// ("*.LBR"): the folder's other files are never shown to a program.
[[nodiscard]] LibraryFile read_library_file(pc::Dos& dos, const std::filesystem::path& forms_dir,
                                            std::string_view dos_path);

}  // namespace display
