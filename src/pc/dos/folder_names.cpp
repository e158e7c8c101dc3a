#include "pc/dos/folder_names.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pc::dos_storage {
namespace {

// A program works in a few folders at a time: its start folder, the one it saves in.
constexpr std::size_t folders_kept = 4;

}  // namespace

void NameList::clear() {
  text_.clear();
  names_.clear();
}

void NameList::add(FolderName name) {
  names_.emplace_back(text_.size(), name.type);
  text_.insert(text_.end(), name.name, name.name + std::strlen(name.name) + 1);
}

void FolderNames::drop_changed() {
  if (kept_.empty()) {
    return;
  }
  std::vector<int> changed;
  bool every_one = false;
  watch_.take_changes(changed, every_one);
  std::erase_if(kept_, [&](const Kept& folder) {
    const bool gone =
        every_one || std::find(changed.begin(), changed.end(), folder.watch) != changed.end();
    if (gone) {
      watch_.forget(folder.watch);
    }
    return gone;
  });
}

bool FolderNames::read(int folder_fd, NameList& names) {
  names.clear();
  FolderReader reader(folder_fd);
  if (!reader.valid()) {
    return false;
  }
  ++reads_;
  errno = 0;
  for (FolderName item = reader.next(); item.name != nullptr; item = reader.next()) {
    names.add(item);
  }
  return errno == 0;  // the reader ends early only on a failure of the host's
}

const NameList* FolderNames::kept(const struct stat& folder) {
  drop_changed();
  const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& kept) {
    return kept.device == folder.st_dev && kept.inode == folder.st_ino;
  });
  if (found == kept_.end()) {
    return nullptr;
  }
  std::rotate(found, found + 1, kept_.end());
  return &kept_.back().names;
}

const NameList* FolderNames::names(int folder_fd, const struct stat& folder) {
  if (const NameList* names = kept(folder); names != nullptr) {
    return names;
  }
  // Watched before it is read: a change while it is read is a change since.
  const int watch = watch_.watch(folder_fd);
  if (watch < 0) {
    return read(folder_fd, unkept_) ? &unkept_ : nullptr;
  }
  Kept fresh{folder.st_dev, folder.st_ino, watch, {}};
  if (!read(folder_fd, fresh.names)) {
    const int number = errno;
    watch_.forget(watch);
    errno = number;
    return nullptr;
  }
  if (kept_.size() == folders_kept) {
    watch_.forget(kept_.front().watch);
    kept_.erase(kept_.begin());
  }
  kept_.push_back(std::move(fresh));
  return &kept_.back().names;
}

}  // namespace pc::dos_storage
