#pragma once

#include <cstdint>
#include <vector>

#include "pc/dos/unique_fd.h"

namespace pc::dos_storage {

// Tells of changes to the names of host folders: a name made, removed or renamed in a watched
// folder, by this process or any other, and the folder's own removal or move. The host reports
// each change before the call that made it returns, so a folder without a report since it was
// watched has its names as they were then. Only folders whose every change passes through this
// host are watched: on a network or user-space file system another machine may change a folder
// unseen.
class FolderWatch {
 public:
  // Starts watching the folder open at folder_fd (a descriptor of any kind): the watch's number,
  // or -1 where the folder cannot be watched.
  int watch(int folder_fd);
  void forget(int watch_number);
  // The watches whose folders changed since the last call (a watch the host ended counts);
  // every_one when some reports are lost, or the watches were made by a parent process.
  void take_changes(std::vector<int>& changed, bool& every_one);

 private:
  // Whether this process made the host's watching: a child process shares it with its parent,
  // and must leave its reports and watches to the parent.
  bool owned() const;

  // The browser build's watch (folder_watch_none.cpp) has no use for these. made_in_ is the
  // process generation (see folder_watch.cpp) that made fd_.
  UniqueFd fd_;
  [[maybe_unused]] std::uint64_t made_in_ = 0;
  [[maybe_unused]] bool failed_ = false;  // the host refused to watch at all: never asked again
};

}  // namespace pc::dos_storage
