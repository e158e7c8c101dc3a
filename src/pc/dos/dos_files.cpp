// Files opened by number: reading, random access by records, and whole-file loads.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "pc/dos/dos.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/dos_state.h"
#include "pc/dos/error_numbers.h"

namespace pc {
namespace {

constexpr int max_record_length = 32767;

// Reads up to out.size() bytes at offset; what lies past the end of the file stays 0.
bool read_at(int fd, std::uint64_t offset_bytes, std::span<std::uint8_t> out) {
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  std::size_t done = 0;
  while (done < out.size()) {
    const ssize_t count =
        ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(offset_bytes + done));
    if (count < 0 && errno == EINTR) {
      continue;
    }
    if (count < 0) {
      return false;
    }
    if (count == 0) {
      break;
    }
    done += static_cast<std::size_t>(count);
  }
  return true;
}

OpenFile* open_file_slot(std::array<OpenFile, max_file_number>& files, int file_number) {
  if (file_number < 1 || file_number > max_file_number) {
    return nullptr;
  }
  return &files[static_cast<std::size_t>(file_number - 1)];
}

// Opens the file a located path names. With create, a missing file is not made yet: only the
// host path it will take is set, once its folder is known to take new files; with only_new an
// existing one is refused.
Failure open_located(const Located& located, bool create, bool only_new, OpenFile& file) {
  if (located.last_name.empty()) {
    return Failure::access_refused;
  }
  if (dos_rules::is_device_name(located.last_name)) {
    return Failure::bad_name;
  }
  const dos_storage::LocalDrive& storage = located.drive->storage;
  dos_storage::Entry entry;
  Failure failure = storage.find_entry(located.folder, located.last_name, entry);
  if (failure == Failure::no_file && create) {
    failure = storage.may_create(located.folder, located.last_name);
    file.host_path = located.folder / located.last_name;
    file.not_made_yet = failure == Failure::none;
    return failure;
  }
  if (failure != Failure::none) {
    return failure;
  }
  if (only_new) {
    return Failure::access_refused;
  }
  // A random-access file is written as well as read: a read-only file is refused at once.
  if (create && !dos_storage::LocalDrive::can_write(entry.mode)) {
    return Failure::access_refused;
  }
  file.host_path = entry.host_path;
  return storage.open_for_reading(entry, file.fd);
}

// Closes a file, making a new one that was never written (see OpenFile).
Failure close_open_file(const DriveState* drive, OpenFile& file) {
  Failure failure = Failure::none;
  if (file.is_open && file.not_made_yet && !file.write_failed && drive != nullptr) {
    dos_storage::UniqueFd made;
    std::filesystem::path created;
    failure = drive->storage.create_file(file.host_path.parent_path(),
                                         file.host_path.filename().string(), made, created);
    dos_storage::Entry entry;
    if (failure == Failure::access_refused &&
        drive->storage.find_entry(file.host_path.parent_path(), file.host_path.filename().string(),
                                  entry) == Failure::none) {
      failure = Failure::none;  // made meanwhile by someone else: it exists, as it should
    }
  }
  file = OpenFile{};
  return failure;
}

}  // namespace

int Dos::open_file(int file_number, std::string_view dos_path, OpenMode mode, int record_length) {
  OpenFile* slot = open_file_slot(state_->files, file_number);
  if (slot == nullptr) {
    return error::bad_file_number;
  }
  if (slot->is_open) {
    return error::file_already_open;
  }
  const bool create = mode != OpenMode::input;
  const int min_record_length = create ? 1 : 0;
  if (record_length < min_record_length || record_length > max_record_length) {
    return error::illegal_function_call;
  }
  const dos_rules::Service service =
      create ? dos_rules::Service::open_for_writing : dos_rules::Service::open_for_reading;
  Located located;
  Failure failure = state_->locate(dos_path, dos_rules::LastName::plain, located);
  if (failure == Failure::none) {
    failure = open_located(located, create, mode == OpenMode::new_file, *slot);
  }
  if (failure != Failure::none) {
    *slot = OpenFile{};
    return dos_rules::error_number(service, failure);
  }
  slot->is_open = true;
  slot->drive = located.path.drive;
  slot->mode = mode;
  slot->record_length = record_length;
  return error::none;
}

int Dos::read_record(int file_number, int record_number, std::span<std::uint8_t> out) {
  OpenFile* slot = open_file_slot(state_->files, file_number);
  if (slot == nullptr || !slot->is_open) {
    return error::bad_file_number;
  }
  if (record_number < 1) {
    return error::bad_record_number;
  }
  if (slot->record_length < 1) {
    return error::illegal_function_call;
  }
  const auto length = static_cast<std::size_t>(slot->record_length);
  std::vector<std::uint8_t> record(length);
  const std::uint64_t offset = static_cast<std::uint64_t>(record_number - 1) * length;
  if (slot->fd.valid() && !read_at(slot->fd.get(), offset, record)) {
    return error::device_io_error;
  }
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  std::copy_n(record.begin(), std::min(out.size(), length), out.begin());
  return error::none;
}

int Dos::write_record(int file_number, int record_number, std::span<const std::uint8_t> data) {
  OpenFile* slot = open_file_slot(state_->files, file_number);
  if (slot == nullptr || !slot->is_open) {
    return error::bad_file_number;
  }
  if (slot->mode == OpenMode::input) {
    return error::bad_file_mode;
  }
  if (record_number < 1) {
    return error::bad_record_number;
  }
  const auto length = static_cast<std::size_t>(slot->record_length);
  if (data.size() > length) {
    return error::illegal_function_call;
  }
  // The whole record is written: a shorter buffer is filled with zeros.
  std::vector<std::uint8_t> record(length, 0);
  std::copy(data.begin(), data.end(), record.begin());
  const std::uint64_t offset = static_cast<std::uint64_t>(record_number - 1) * length;
  const DriveState* drive = state_->drive(slot->drive);
  if (drive == nullptr) {
    return error::device_unavailable;
  }
  const dos_storage::LocalDrive& storage = drive->storage;
  Failure failure = Failure::none;
  if (slot->not_made_yet) {
    std::filesystem::path created;
    failure = storage.create_with_bytes(slot->host_path.parent_path(),
                                        slot->host_path.filename().string(), offset, record,
                                        slot->fd, created);
    slot->not_made_yet = failure != Failure::none;
    slot->write_failed = slot->not_made_yet;
  } else {
    failure = storage.write_bytes(slot->host_path, offset, record, slot->fd);
  }
  return dos_rules::error_number(dos_rules::Service::open_for_writing, failure);
}

int Dos::close_file(int file_number) {
  OpenFile* slot = open_file_slot(state_->files, file_number);
  if (slot == nullptr) {
    return error::bad_file_number;
  }
  const Failure failure = close_open_file(state_->drive(slot->drive), *slot);
  return dos_rules::error_number(dos_rules::Service::open_for_writing, failure);
}

// Closing everything is how a program lets go of its files after a failure, or when it only
// wanted to know that a file opens: a new file that cannot be made here stays unmade, and there
// is no step left that could tell the user more than the failure already did.
void Dos::close_all() {
  for (OpenFile& file : state_->files) {
    static_cast<void>(close_open_file(state_->drive(file.drive), file));
  }
}

int Dos::read_whole_file(std::string_view dos_path, std::size_t max_bytes,
                         std::vector<std::uint8_t>& content) {
  content.clear();
  Located located;
  OpenFile file;
  Failure failure = state_->locate(dos_path, dos_rules::LastName::plain, located);
  if (failure == Failure::none) {
    failure = open_located(located, false, false, file);
  }
  if (failure != Failure::none) {
    return dos_rules::error_number(dos_rules::Service::open_for_reading, failure);
  }
  const off_t size = ::lseek(file.fd.get(), 0, SEEK_END);
  if (size < 0) {
    return error::device_io_error;
  }
  content.resize(std::min(static_cast<std::size_t>(size), max_bytes));
  if (!read_at(file.fd.get(), 0, content)) {
    content.clear();
    return error::device_io_error;
  }
  return error::none;
}

}  // namespace pc
