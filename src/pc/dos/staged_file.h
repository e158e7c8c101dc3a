#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>

#include "pc/dos/unique_fd.h"

namespace pc::dos_storage {

class NameList;

// A file written in a folder before it takes its name, so that nobody sees it half written.
// Where the host allows it the file has no name at all until it takes its own, and a process
// killed while writing it leaves nothing behind; elsewhere it has a temporary name that DOS
// cannot see (no valid 8.3 name). Every failure returns false with errno set.
class StagedFile {
 public:
  explicit StagedFile(int folder_fd) : folder_fd_(folder_fd) {}
  ~StagedFile() { discard(); }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  StagedFile(StagedFile&&) = delete;
  StagedFile& operator=(StagedFile&&) = delete;

  [[nodiscard]] bool create(mode_t mode);
  int fd() const { return fd_.get(); }
  // Gives the file a name no entry has yet (errno EEXIST when one has).
  [[nodiscard]] bool take_new_name(const std::string& name);
  // Gives the file the name of an entry, which it replaces in one step.
  [[nodiscard]] bool replace(const std::string& name);
  // Removes what a failed write made; nothing when the file has taken its name.
  void discard();
  // The descriptor, once the file has its name.
  UniqueFd release() { return std::move(fd_); }

 private:
  [[nodiscard]] bool link_unnamed(const std::string& name);

  int folder_fd_ = -1;
  UniqueFd fd_;
  std::string temporary_name_;  // empty while the file has no name
  bool named_ = false;          // the file has taken its own name
};

// Writes all of bytes at offset_bytes; false with errno set otherwise.
[[nodiscard]] bool write_all(int fd, std::span<const std::uint8_t> bytes,
                             std::uint64_t offset_bytes);

// Removes the temporaries of this program that processes which have ended left in a folder, of
// the names read from it.
void remove_stale_temporaries(int folder_fd, const NameList& names);

}  // namespace pc::dos_storage
