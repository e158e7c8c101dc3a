#include "pc/dos/folder_watch.h"

#include <linux/magic.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace pc::dos_storage {
namespace {

// What changes a folder's names (or takes the folder away).
constexpr std::uint32_t name_changes = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                       IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// File systems on this host's own disks and memory, whose every change this host reports.
// Overlays count: their layers may not be changed beneath them while they are mounted.
constexpr std::array<long, 7> local_file_systems = {
    EXT4_SUPER_MAGIC, BTRFS_SUPER_MAGIC, XFS_SUPER_MAGIC,      TMPFS_MAGIC,
    RAMFS_MAGIC,      F2FS_SUPER_MAGIC,  OVERLAYFS_SUPER_MAGIC};

bool is_local(int folder_fd) {
  struct statfs info {};
  if (::fstatfs(folder_fd, &info) != 0) {
    return false;
  }
  const auto type = static_cast<long>(info.f_type);
  return std::find(local_file_systems.begin(), local_file_systems.end(), type) !=
         local_file_systems.end();
}

// Counts the forks that made this process: a child counts one more than its parent.
std::atomic<std::uint64_t> process_generation{0};

std::uint64_t current_generation() {
  static const bool counting = [] {
    return ::pthread_atfork(nullptr, nullptr, [] { ++process_generation; }) == 0;
  }();
  return counting ? process_generation.load() : UINT64_MAX;
}

}  // namespace

bool FolderWatch::owned() const {
  return fd_.valid() && made_in_ != UINT64_MAX && made_in_ == current_generation();
}

int FolderWatch::watch(int folder_fd) {
  if (fd_.valid() && !owned()) {
    fd_.reset();  // the parent's, which goes on watching: this process makes its own
  }
  if (failed_ || !is_local(folder_fd)) {
    return -1;
  }
  if (!fd_.valid()) {
    made_in_ = current_generation();
    fd_.reset(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
    failed_ = !fd_.valid() || made_in_ == UINT64_MAX;
    if (failed_) {
      fd_.reset();
      return -1;
    }
  }
  // The host watches a folder by name; the descriptor's own name in /proc is the folder itself,
  // wherever it is now.
  const std::string name = "/proc/self/fd/" + std::to_string(folder_fd);
  return ::inotify_add_watch(fd_.get(), name.c_str(), name_changes);
}

void FolderWatch::forget(int watch_number) {
  if (owned() && watch_number >= 0) {
    ::inotify_rm_watch(fd_.get(), watch_number);
  }
}

void FolderWatch::take_changes(std::vector<int>& changed, bool& every_one) {
  changed.clear();
  every_one = !owned();
  if (every_one) {
    return;
  }
  constexpr std::size_t buffer_bytes = 4096;
  alignas(inotify_event) std::array<char, buffer_bytes> buffer{};
  while (true) {
    const ssize_t got = ::read(fd_.get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got <= 0) {
      // EAGAIN: every report read. Anything else leaves the reports unknown.
      every_one = got < 0 && errno != EAGAIN;
      return;
    }
    for (std::size_t at = 0; at + sizeof(inotify_event) <= static_cast<std::size_t>(got);) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      at += sizeof event + event.len;
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        every_one = true;
      } else {
        changed.push_back(event.wd);
      }
    }
  }
}

}  // namespace pc::dos_storage
