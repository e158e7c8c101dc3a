#include "host/executable_folder.h"

#include <system_error>

namespace host {

namespace fs = std::filesystem;

fs::path executable_folder(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (error && argv0 != nullptr) {
    self = fs::absolute(argv0, error);
  }
  return error ? fs::path() : self.parent_path();
}

}  // namespace host
