// Directory listings and the search by file control block.
#include <algorithm>

#include "pc/dos/dos.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/dos_state.h"
#include "pc/dos/error_numbers.h"

namespace pc {
namespace {

constexpr std::size_t entries_per_listing_line = 4;
constexpr std::size_t searches_kept = 16;
// The block holds the drive number in byte 0, the name pattern in bytes 1 to 11, the search number
// in 12 to 15 and the position in 16 to 19. A program must hand back the last two unchanged for
// its search to go on.
constexpr std::size_t search_id_offset = 12;
constexpr std::size_t search_position_offset = 16;
constexpr std::uint8_t nothing_found = 0xFF;
// A program reading the first files of a folder (qvmouse takes 217) needs one listing.
constexpr std::size_t first_listing_limit = 256;
constexpr std::size_t last_listing_limit = 4096;

// "ARROW   .M  " followed by "<DIR>" for a folder or five blanks for a file.
std::string listing_entry(const dos_storage::Listed& entry) {
  // Every entry is 8 + 1 + 3 + 5 = 17 characters wide, which keeps the columns of a listing
  // aligned.
  const dos_rules::FcbName name = dos_rules::to_fcb_name(entry.dos_name);
  std::string text(name.base.begin(), name.base.end());
  text += '.';
  text.append(name.extension.begin(), name.extension.end());
  text += entry.is_folder ? "<DIR>" : "     ";
  return text;
}

// Ten entries give lines of 4, 4 and 2; no entries give no line.
void add_entry_lines(const std::vector<std::string>& entries, std::vector<std::string>& lines) {
  for (std::size_t at = 0; at < entries.size(); at += entries_per_listing_line) {
    std::string line;
    const std::size_t end = std::min(entries.size(), at + entries_per_listing_line);
    for (std::size_t i = at; i < end; ++i) {
      line += (i == at ? "" : " ") + entries[i];
    }
    lines.push_back(std::move(line));
  }
}

// The low byte comes first whatever the host's byte order: bytes 1, 2, 0, 0 read as 1 + 2 * 256 =
// 513. put_long writes the same layout.
std::uint32_t get_long(std::span<const std::uint8_t> bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(bytes[offset + i]) << (8U * i);
  }
  return value;
}

void put_long(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) {
    bytes[offset + i] = static_cast<std::uint8_t>((value >> (8U * i)) & 0xFFU);
  }
}

// The bytes are taken as they stand. "?" works as a wildcard in matches, but "*" is not expanded
// here as wildcard_pattern would do, and lower case is left for matches to fold.
dos_rules::FcbName fcb_pattern(std::span<const std::uint8_t, fcb_size> fcb) {
  dos_rules::FcbName pattern;
  std::transform(fcb.begin() + 1, fcb.begin() + 9, pattern.base.begin(),
                 [](std::uint8_t byte) { return static_cast<char>(byte); });
  std::transform(fcb.begin() + 9, fcb.begin() + 12, pattern.extension.begin(),
                 [](std::uint8_t byte) { return static_cast<char>(byte); });
  return pattern;
}

// The search from its first file again, its folder not yet listed.
void restart(FcbSearch& search) {
  search.files.clear();
  search.files_start = 0;
  search.after.clear();
  // A search without a usable drive or folder counts as complete at once, so list_next_files never
  // touches the storage for it.
  search.complete = search.drive_number == 0;
  search.next_limit = first_listing_limit;
}

// Lists the files after those the search has handed out; false when there are none.
bool list_next_files(const dos_storage::LocalDrive& storage, FcbSearch& search) {
  if (search.complete) {
    return false;
  }
  // The place has to move on before the list is cleared, while its size is still known. Places
  // count files, not folders: a first listing of 256 entries with 6 folders moves files_start from
  // 0 to 250.
  search.files_start += static_cast<std::uint32_t>(search.files.size());
  search.files.clear();
  dos_storage::ListingScope scope;
  scope.takes = [&](std::string_view dos_name) {
    return dos_rules::matches(search.pattern, dos_rules::to_fcb_name(dos_name));
  };
  scope.after = search.after;
  scope.limit = search.next_limit;
  std::vector<dos_storage::Listed> listed;
  // A listing that fails ends the search as if no files were left.
  if (storage.list(search.folder, scope, listed) != Failure::none) {
    search.complete = true;
    return false;
  }
  // The test uses the entries listed, before folders are dropped. A listing that exactly fills the
  // limit may have more behind it, so another one follows, which can turn out empty.
  search.complete = listed.size() < scope.limit;
  // The key is taken before the loop below moves entries away, and from the last entry even if it
  // is a folder, so that the next listing does not start over at that folder.
  if (!listed.empty()) {
    search.after = dos_rules::directory_order_key(listed.back().dos_name);
  }
  for (dos_storage::Listed& entry : listed) {
    if (!entry.is_folder) {
      search.files.push_back(std::move(entry));
    }
  }
  // Limits run 256, 512, 1024, 2048, 4096 and then stay there.
  search.next_limit = std::min(search.next_limit * 2, last_listing_limit);
  // A batch of nothing but folders still returns true when more may follow; find_next_fcb then
  // finds no file at its position and asks again.
  return !search.files.empty() || !search.complete;
}

}  // namespace

int Dos::list_directory(std::string_view pattern, std::vector<std::string>& lines) {
  using dos_rules::Service;
  lines.clear();
  const std::optional<char> letter = dos_rules::path_drive(pattern, state_->current_drive);
  if (!letter) {
    return error::bad_file_name;
  }
  // The heading shows the current directory of the drive named, not the folder being listed. It is
  // added before the path is looked up, so it stays in lines when a later step fails.
  lines.push_back(std::string(1, *letter) + ':' + current_directory(*letter));
  // "C:" and "\UTIL\" name a place but no file, so they become "C:*.*" and "\UTIL\*.*".
  const bool names_no_file =
      pattern.empty() || pattern.back() == '\\' || pattern.back() == '/' || pattern.back() == ':';
  const std::string wanted = std::string(pattern) + (names_no_file ? "*.*" : "");
  Located located;
  const Failure failure = state_->locate(wanted, dos_rules::LastName::wildcard, located);
  if (failure != Failure::none) {
    return dos_rules::error_number(Service::listing, failure);
  }
  const std::optional<dos_rules::FcbName> name_pattern = dos_rules::wildcard_pattern(
      located.last_name.empty() ? std::string_view("*.*") : located.last_name);
  std::vector<std::string> found;
  // A device name lists nothing and is no failure: this is how the current directory alone is
  // shown.
  if (!dos_rules::is_device_name(located.last_name)) {
    std::vector<dos_storage::Listed> entries;
    dos_storage::ListingScope scope;
    scope.takes = [&](std::string_view dos_name) {
      // Without a valid pattern no entry is taken, and the listing ends as file_not_found below.
      return name_pattern && dos_rules::matches(*name_pattern, dos_rules::to_fcb_name(dos_name));
    };
    if (Failure listed = located.drive->storage.list(located.folder, scope, entries);
        listed != Failure::none) {
      return dos_rules::error_number(Service::listing, listed);
    }
    for (const dos_storage::Listed& entry : entries) {
      found.push_back(listing_entry(entry));
    }
    if (found.empty()) {
      return error::file_not_found;
    }
  }
  add_entry_lines(found, lines);
  lines.push_back(' ' + std::to_string(located.drive->storage.free_bytes()) + " Bytes free");
  return error::none;
}

std::uint8_t Dos::find_first_fcb(std::span<std::uint8_t, fcb_size> fcb) {
  FcbSearch search;
  search.id = state_->next_search_id++;
  put_long(fcb, search_id_offset, search.id);
  put_long(fcb, search_position_offset, 0);
  const std::uint8_t drive_number = fcb[0];
  // Number 0 means the current drive, 1 is A, so 3 gives 'A' + 2 = 'C'.
  search.drive =
      drive_number == 0 ? state_->current_drive : static_cast<char>('A' + (drive_number - 1));
  // The number comes from the program and may be as high as 255, so its range is checked before
  // the letter is used for a lookup.
  const DriveState* drive = drive_number <= drive_count ? state_->drive(search.drive) : nullptr;
  if (drive != nullptr &&
      drive->storage.find_folder(drive->current_names, search.folder) == Failure::none) {
    // Set only once the folder is found; otherwise it stays 0, which marks a search with nothing
    // to look in. A block that asked for drive 0 gets the real number here.
    search.drive_number = static_cast<std::uint8_t>(search.drive - 'A' + 1);
    search.pattern = fcb_pattern(fcb);
  }
  // Must follow the lines that set drive_number, since restart derives complete from it.
  restart(search);
  // A search that cannot succeed is kept as well, so find_next_fcb reports it in the ordinary way.
  // Beyond 16 the oldest is dropped, and a program that continues that one gets nothing_found.
  state_->searches.push_back(std::move(search));
  if (state_->searches.size() > searches_kept) {
    state_->searches.pop_front();
  }
  return find_next_fcb(fcb);
}

std::uint8_t Dos::find_next_fcb(std::span<std::uint8_t, fcb_size> fcb) {
  const std::uint32_t id = get_long(fcb, search_id_offset);
  std::uint32_t position = get_long(fcb, search_position_offset);
  auto search = std::find_if(state_->searches.begin(), state_->searches.end(),
                             [id](const FcbSearch& kept) { return kept.id == id; });
  if (search == state_->searches.end()) {
    return nothing_found;
  }
  const DriveState* drive = state_->drive(search->drive);
  if (position < search->files_start) {
    restart(*search);  // an older copy of the block: the search begins again
  }
  dos_storage::Entry entry;
  while (true) {
    // The unsigned subtraction cannot wrap, because position is never below files_start here: with
    // position 300 and 250 files from place 0, the next listing starts at 250 and the file wanted
    // is its number 50.
    while (position - search->files_start >= search->files.size()) {
      if (drive == nullptr || !list_next_files(drive->storage, *search)) {
        return nothing_found;
      }
    }
    const dos_storage::Listed& file = search->files[position - search->files_start];
    // Moving on before the file is read keeps a vanished file from being tried again.
    ++position;
    // A file removed or changed into something else since the listing is passed over.
    if (drive->storage.read_entry(search->folder, file, entry) == Failure::none &&
        !entry.is_folder) {
      break;
    }
  }
  // Written back only on success, so a block that got nothing_found keeps its old position. Files
  // passed over are included in the count.
  put_long(fcb, search_position_offset, position);
  const bool read_only = !dos_storage::LocalDrive::can_write(entry.mode);
  const std::uint8_t attribute =
      dos_rules::attribute_archive | (read_only ? dos_rules::attribute_read_only : 0U);
  const dos_rules::DirectoryEntry found =
      dos_rules::directory_entry(entry.dos_name, attribute, entry.modified, entry.size_bytes);
  // Drive number, then the directory entry; never past the end of the transfer area.
  std::span<std::uint8_t> area = dta_;
  if (!area.empty()) {
    area[0] = search->drive_number;
    const std::size_t count = std::min(found.size(), area.size() - 1);
    std::copy_n(found.begin(), count, area.begin() + 1);
  }
  return 0;
}

}  // namespace pc
