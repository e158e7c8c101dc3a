#include "pc/dos/folder_watch.h"

namespace pc::dos_storage {

// The browser's file system tells of no changes: every use of a folder reads it again.

bool FolderWatch::owned() const {
  return false;
}

int FolderWatch::watch(int /*folder_fd*/) {
  return -1;
}

void FolderWatch::forget(int /*watch_number*/) {}

void FolderWatch::take_changes(std::vector<int>& changed, bool& every_one) {
  changed.clear();
  every_one = true;
}

}  // namespace pc::dos_storage
