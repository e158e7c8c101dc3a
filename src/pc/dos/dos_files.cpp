// Files opened by number: reading, random access by records, and whole-file loads.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "pc/dos/dos.h"
#include "pc/dos/dos_names.h"
#include "pc/dos/dos_state.h"
#include "pc/errors.h"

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

// Opens the file a located path names, creating it when asked to and it is missing.
Failure open_located(const Located& located, bool create, dos_storage::UniqueFd& fd,
                     std::filesystem::path& host) {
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
    return storage.create_file(located.folder, located.last_name, fd, host);
  }
  if (failure != Failure::none) {
    return failure;
  }
  // A random-access file is written as well as read: a read-only file is refused at once.
  if (create && !dos_storage::LocalDrive::can_write(entry.mode)) {
    return Failure::access_refused;
  }
  host = entry.host_path;
  return storage.open_for_reading(entry, fd);
}

}  // namespace

int Dos::open_file(int file_number, std::string_view dos_path, OpenMode mode, int record_length) {
  OpenFile* slot = open_file_slot(state_->files, file_number);
  if (slot == nullptr) {
    return error::bad_file_number;
  }
  if (slot->fd.valid()) {
    return error::file_already_open;
  }
  const int min_record_length = mode == OpenMode::random ? 1 : 0;
  if (record_length < min_record_length || record_length > max_record_length) {
    return error::illegal_function_call;
  }
  const bool create = mode == OpenMode::random;
  const dos_rules::Service service =
      create ? dos_rules::Service::open_for_writing : dos_rules::Service::open_for_reading;
  Located located;
  Failure failure = state_->locate(dos_path, dos_rules::LastName::plain, located);
  if (failure == Failure::none) {
    failure = open_located(located, create, slot->fd, slot->host_path);
  }
  if (failure != Failure::none) {
    slot->fd.reset();
    return dos_rules::error_number(service, failure);
  }
  slot->drive = located.path.drive;
  slot->mode = mode;
  slot->record_length = record_length;
  return error::none;
}

int Dos::read_record(int file_number, int record_number, std::span<std::uint8_t> out) {
  OpenFile* slot = open_file_slot(state_->files, file_number);
  if (slot == nullptr || !slot->fd.valid()) {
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
  if (!read_at(slot->fd.get(), offset, record)) {
    return error::device_io_error;
  }
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  std::copy_n(record.begin(), std::min(out.size(), length), out.begin());
  return error::none;
}

int Dos::write_record(int file_number, int record_number, std::span<const std::uint8_t> data) {
  OpenFile* slot = open_file_slot(state_->files, file_number);
  if (slot == nullptr || !slot->fd.valid()) {
    return error::bad_file_number;
  }
  if (slot->mode != OpenMode::random) {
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
  const Failure failure = drive->storage.write_bytes(slot->host_path, offset, record, slot->fd);
  return dos_rules::error_number(dos_rules::Service::open_for_writing, failure);
}

int Dos::close_file(int file_number) {
  OpenFile* slot = open_file_slot(state_->files, file_number);
  if (slot == nullptr) {
    return error::bad_file_number;
  }
  slot->fd.reset();
  return error::none;
}

void Dos::close_all() {
  for (OpenFile& file : state_->files) {
    file.fd.reset();
  }
}

int Dos::read_whole_file(std::string_view dos_path, std::size_t max_bytes,
                         std::vector<std::uint8_t>& content) {
  content.clear();
  Located located;
  dos_storage::UniqueFd fd;
  std::filesystem::path host;
  Failure failure = state_->locate(dos_path, dos_rules::LastName::plain, located);
  if (failure == Failure::none) {
    failure = open_located(located, false, fd, host);
  }
  if (failure != Failure::none) {
    return dos_rules::error_number(dos_rules::Service::open_for_reading, failure);
  }
  const off_t size = ::lseek(fd.get(), 0, SEEK_END);
  if (size < 0) {
    return error::device_io_error;
  }
  content.resize(std::min(static_cast<std::size_t>(size), max_bytes));
  if (!read_at(fd.get(), 0, content)) {
    content.clear();
    return error::device_io_error;
  }
  return error::none;
}

}  // namespace pc
