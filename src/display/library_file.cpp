/*
 * Finds a form library and returns its text, or the reason there is none. The path is tried
 * through DOS first; only when the error means that nothing is there does a copy in the forms
 * folder get its turn. Both ways apply the same size limit, and either result goes back in the
 * same structure, with the source telling which file was used.
 */
#include "display/library_file.h"

#include <fstream>
#include <vector>

#include "display/command_text.h"
#include "pc/dos/dos.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/error_numbers.h"

namespace display {

namespace {

// Failures that mean the named file is not there, so the display manager's own copy may serve.
bool names_nothing(int error) {
  return error == pc::error::file_not_found || error == pc::error::path_not_found ||
         error == pc::error::device_unavailable || error == pc::error::disk_not_ready ||
         error == pc::error::bad_file_name;
}

std::string too_large(const std::string& source) {
  return source + ": too large for a library (more than " +
         std::to_string(max_library_bytes / 1024) + " KB)";
}

// The last name of a DOS path in upper case, when the forms folder may hold a copy of it.
std::optional<std::string> form_library_name(std::string_view dos_path) {
  // Keeps what follows the last separator, so both "C:\APP\MAIN.LBR" and "A:MAIN.LBR" give
  // MAIN.LBR.
  const std::size_t last = dos_path.find_last_of("\\:/");
  const std::string_view name =
      last == std::string_view::npos ? dos_path : dos_path.substr(last + 1);
  std::optional<std::string> canonical = pc::dos_rules::canonical_name(name);
  if (!canonical || pc::dos_rules::is_device_name(*canonical) || !canonical->ends_with(".LBR")) {
    return std::nullopt;
  }
  return canonical;
}

// The file of the forms folder whose name matches, without regard to case.
std::optional<LibraryFile> read_own_copy(const std::filesystem::path& folder,
                                         std::string_view file_name) {
  std::error_code failure;
  // With the error code passed in, a folder that cannot be opened yields no entries, and the
  // result is the same as for no match.
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    if (!same_name(entry.path().filename().string(), file_name) ||
        !entry.is_regular_file(failure)) {
      continue;
    }
    LibraryFile file;
    file.source = entry.path().string();
    std::ifstream in(entry.path(), std::ios::binary);
    // One byte more than the limit is asked for, so a file of exactly 524288 bytes passes and a
    // longer one shows itself without being read whole.
    std::string content(max_library_bytes + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    // A short file sets the end and fail flags in the normal case, so only a failed open or bad()
    // counts as an error here.
    if (!in.is_open() || in.bad()) {
      file.why = "cannot read " + file.source;
    } else if (content.size() > max_library_bytes) {
      file.why = too_large(file.source);
    } else {
      file.text = std::move(content);
    }
    // The first match ends the search even if it could not be read; the caller then reports that
    // failure with missing left false.
    return file;
  }
  return std::nullopt;
}

}  // namespace

LibraryFile read_library_file(pc::Dos& dos, const std::filesystem::path& forms_dir,
                              std::string_view dos_path) {
  LibraryFile file;
  file.source = std::string(dos_path);
  std::vector<std::uint8_t> content;
  const int error = dos.read_whole_file(dos_path, max_library_bytes + 1, content);
  if (error == pc::error::none) {
    if (content.size() > max_library_bytes) {
      file.why = too_large(file.source);
    } else {
      file.text = std::string(content.begin(), content.end());
    }
    return file;
  }
  const std::optional<std::string> own_name = form_library_name(dos_path);
  if (names_nothing(error) && !forms_dir.empty() && own_name) {
    if (std::optional<LibraryFile> own = read_own_copy(forms_dir, *own_name)) {
      return std::move(*own);
    }
  }
  file.why = "cannot read " + file.source + " (error " + std::to_string(error) + ")";
  // Tells an absent file from an unusable one: Interpreter::library clears its stored library
  // error for the former and keeps the reason for the latter.
  file.missing = names_nothing(error);
  return file;
}

}  // namespace display
