#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "pc/dos/folder_reader.h"
#include "pc/dos/folder_watch.h"

namespace pc::dos_storage {

// The names of one host folder, as one pass over it found them, packed in one block.
class NameList {
 public:
  void clear();
  void add(FolderName name);
  std::size_t size() const { return names_.size(); }
  // Lasts as long as the list does, unchanged.
  FolderName operator[](std::size_t at) const {
    return {text_.data() + names_[at].first, names_[at].second};
  }

 private:
  std::vector<char> text_;                                    // each name ended by a zero
  std::vector<std::pair<std::size_t, unsigned char>> names_;  // where it starts, its type
};

// The names of a drive's host folders, each folder read in one pass and its names kept until it
// changes, so that the operations that follow one another over a folder (the clean-up when it is
// mapped, the look-ups, the listings) read it once between changes. A change by any process is
// seen before the next use (folder_watch.h); where the host cannot tell of changes every use
// reads the folder again.
class FolderNames {
 public:
  // The names of the folder open at folder_fd, whose details are `folder`: kept ones when it has
  // not changed since they were read, else read now. Null when it cannot be read (errno set).
  // They last until the next call.
  const NameList* names(int folder_fd, const struct stat& folder);
  // Kept names alone: null when the folder's are not kept or it has changed since.
  const NameList* kept(const struct stat& folder);
  // How many times a host folder has been read whole.
  std::uint64_t reads() const { return reads_; }

 private:
  struct Kept {
    dev_t device = 0;
    ino_t inode = 0;
    int watch = -1;
    NameList names;
  };

  // Lets go of the names of every folder that has changed.
  void drop_changed();
  bool read(int folder_fd, NameList& names);

  FolderWatch watch_;
  std::vector<Kept> kept_;  // the folders used last at the end
  NameList unkept_;         // names read where the folder cannot be watched
  std::uint64_t reads_ = 0;
};

}  // namespace pc::dos_storage
