// Listings of a drive's folders: one pass over the host folder, in directory order, and the
// details of a listed entry read only when it is used.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

#include "pc/dos/dos_names.h"
#include "pc/dos/host_errors.h"
#include "pc/dos/local_drive.h"
#include "pc/dos/staged_file.h"

namespace pc::dos_storage {
namespace {

// Keeps the entries a listing finds, by order key, at most `limit` of them: the first ones. They
// are gathered unsorted and put in order only when twice the limit have gathered, and at the
// end: a listing of a whole folder of 100,000 names sorts once.
class KeptEntries {
 public:
  explicit KeptEntries(std::size_t limit) : limit_(limit) {}

  // Whether an entry of that key could still be kept (one equal to the last may replace it).
  bool may_take(const std::string& key) const {
    return limit_ > 0 && (!full_ || key <= kept_[limit_ - 1].first);
  }

  void take(std::string key, Listed entry) {
    kept_.emplace_back(std::move(key), std::move(entry));
    if (limit_ < SIZE_MAX / 2 && kept_.size() >= 2 * limit_) {
      put_in_order();
    }
  }

  void hand_over(std::vector<Listed>& entries) {
    put_in_order();
    entries.reserve(kept_.size());
    for (auto& [key, entry] : kept_) {
      entries.push_back(std::move(entry));
    }
  }

 private:
  // Host names that differ only in case are one DOS name: the first in name order is the entry
  // (the upper-case one comes first), so the choice does not hang on the host's listing order.
  void put_in_order() {
    std::sort(kept_.begin(), kept_.end(), [](const auto& one, const auto& other) {
      return one.first != other.first ? one.first < other.first
                                      : one.second.host_name < other.second.host_name;
    });
    kept_.erase(
        std::unique(kept_.begin(), kept_.end(),
                    [](const auto& one, const auto& other) { return one.first == other.first; }),
        kept_.end());
    if (kept_.size() >= limit_) {
      kept_.resize(limit_);
      full_ = true;
    }
  }

  std::size_t limit_;
  std::vector<std::pair<std::string, Listed>> kept_;
  bool full_ = false;  // the first `limit_` are in order, and none after them
};

}  // namespace

std::optional<bool> LocalDrive::listed_kind(int folder_fd, const std::filesystem::path& folder,
                                            const char* host_name, unsigned char host_type) const {
  switch (host_type) {
    case DT_REG:
      return false;
    case DT_DIR:
      return true;
    case DT_LNK:
    case DT_UNKNOWN: {
      // Where a link leads, and what a host that does not tell the type has there, is read.
      const std::optional<Entry> entry = visible_entry(folder_fd, folder, host_name);
      return entry ? std::optional<bool>(entry->is_folder) : std::nullopt;
    }
    default:
      return std::nullopt;  // a device, a pipe, a socket: not for DOS
  }
}

Failure LocalDrive::list(const std::filesystem::path& folder, const ListingScope& scope,
                         std::vector<Listed>& entries) const {
  entries.clear();
  UniqueFd folder_fd;
  if (Failure failure = open_folder(folder, folder_fd); failure != Failure::none) {
    return failure;
  }
  struct stat info {};
  const NameList* names =
      ::fstat(folder_fd.get(), &info) == 0 ? names_.names(folder_fd.get(), info) : nullptr;
  if (names == nullptr) {
    return failure_of_errno(errno);
  }
  KeptEntries kept(scope.limit);
  for (std::size_t at = 0; at < names->size(); ++at) {
    const FolderName item = (*names)[at];
    std::optional<std::string> dos_name = dos_rules::dos_name_of_host(item.name);
    if (!dos_name) {
      continue;
    }
    std::string key = dos_rules::directory_order_key(*dos_name);
    if ((!scope.after.empty() && key <= scope.after) || !kept.may_take(key) ||
        (scope.takes && !scope.takes(*dos_name))) {
      continue;
    }
    const std::optional<bool> is_folder =
        listed_kind(folder_fd.get(), folder, item.name, item.type);
    if (is_folder) {
      kept.take(std::move(key), Listed{std::move(*dos_name), item.name, *is_folder});
    }
  }
  kept.hand_over(entries);
  return Failure::none;
}

Failure LocalDrive::read_entry(const std::filesystem::path& folder, const Listed& listed,
                               Entry& entry) const {
  UniqueFd folder_fd;
  if (Failure failure = open_folder(folder, folder_fd); failure != Failure::none) {
    return failure;
  }
  std::optional<Entry> found = visible_entry(folder_fd.get(), folder, listed.host_name);
  if (!found) {
    return Failure::no_file;
  }
  entry = std::move(*found);
  return Failure::none;
}

std::optional<Entry> LocalDrive::entry_among(int folder_fd, const std::filesystem::path& folder,
                                             const NameList& names,
                                             std::string_view dos_name) const {
  const auto same_but_case = [dos_name](std::string_view host_name) {
    return std::equal(host_name.begin(), host_name.end(), dos_name.begin(), dos_name.end(),
                      [](char host, char dos) {
                        return host == dos || (dos >= 'A' && dos <= 'Z' && host == dos - 'A' + 'a');
                      });
  };
  std::vector<std::string> present;
  for (std::size_t at = 0; at < names.size(); ++at) {
    const char* name = names[at].name;
    if (same_but_case(name)) {
      present.emplace_back(name);
    }
  }
  std::sort(present.begin(), present.end());
  for (const std::string& host_name : present) {
    std::optional<Entry> found = visible_entry(folder_fd, folder, host_name);
    if (found && found->dos_name == dos_name) {
      return found;
    }
  }
  return std::nullopt;
}

void LocalDrive::clean_up_once(int folder_fd) const {
  struct stat info {};
  if (::fstat(folder_fd, &info) != 0 ||
      !cleaned_folders_.emplace(info.st_dev, info.st_ino).second) {
    return;
  }
  if (const NameList* names = names_.names(folder_fd, info); names != nullptr) {
    remove_stale_temporaries(folder_fd, *names);
  }
}

}  // namespace pc::dos_storage
