#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pc/dos/unique_fd.h"

namespace pc::dos_storage {

// One name of a host folder as a reading finds it.
struct FolderName {
  const char* name = nullptr;
  unsigned char type = 0;  // DT_REG, DT_DIR, DT_LNK, ... as the host tells it
};

// Reads the names of a host folder, from its own descriptor of it, in pieces large enough that
// a folder of a hundred thousand names takes a few calls, not a hundred.
class FolderReader {
 public:
  // Reads the folder open at folder_fd, which it leaves as it is.
  explicit FolderReader(int folder_fd);

  bool valid() const { return fd_.valid(); }
  // The next name, or a null name at the end or on an error. The name lasts until the next call.
  FolderName next();
  // How many times it has asked the host for names.
  std::size_t host_calls() const { return host_calls_; }

 private:
  UniqueFd fd_;
  std::unique_ptr<std::uint64_t[]> buffer_;  // whole words: the host's records are aligned
  std::size_t filled_ = 0;
  std::size_t at_ = 0;
  std::size_t host_calls_ = 0;
};

}  // namespace pc::dos_storage
