// Drives, current directories and the resolution of DOS paths to host paths.
#include "pc/dos/dos.h"

#include "pc/dos/dos_names.h"
#include "pc/dos/dos_state.h"
#include "pc/dos/error_numbers.h"

namespace pc {
namespace {

std::optional<std::size_t> drive_index(char letter) {
  const char upper = dos_rules::to_upper(letter);
  if (upper < 'A' || upper > 'Z') {
    return std::nullopt;
  }
  return static_cast<std::size_t>(upper - 'A');
}

}  // namespace

DriveState* Dos::State::drive(char letter) {
  const std::optional<std::size_t> index = drive_index(letter);
  return (index && drives[*index]) ? &*drives[*index] : nullptr;
}

const DriveState* Dos::State::drive(char letter) const {
  const std::optional<std::size_t> index = drive_index(letter);
  return (index && drives[*index]) ? &*drives[*index] : nullptr;
}

Failure Dos::State::locate(std::string_view text, dos_rules::LastName last,
                           Located& located) const {
  const std::optional<char> letter = dos_rules::path_drive(text, current_drive);
  if (!letter) {
    return Failure::bad_name;
  }
  located.drive = drive(*letter);
  static const std::vector<std::string> no_names;
  const std::optional<dos_rules::DosPath> path = dos_rules::resolve_path(
      text, current_drive, located.drive ? located.drive->current_names : no_names, last);
  if (!path) {
    return Failure::bad_name;
  }
  if (!located.drive) {
    return Failure::no_drive;
  }
  located.path = *path;
  std::span<const std::string> names = located.path.names;
  located.last_name = names.empty() ? std::string() : names.back();
  if (!names.empty()) {
    names = names.first(names.size() - 1);
  }
  return located.drive->storage.find_folder(names, located.folder);
}

Failure Dos::State::find(const Located& located, dos_storage::Entry& entry) const {
  if (located.last_name.empty()) {
    entry = dos_storage::Entry{};
    entry.host_path = located.folder;
    entry.is_folder = true;
    return Failure::none;
  }
  return located.drive->storage.find_entry(located.folder, located.last_name, entry);
}

Dos::Dos() : state_(std::make_unique<State>()) {}
Dos::~Dos() = default;

int Dos::map_drive(char letter, const std::filesystem::path& host_folder) {
  const std::optional<std::size_t> index = drive_index(letter);
  if (!index) {
    return error::device_unavailable;
  }
  std::optional<dos_storage::LocalDrive> storage = dos_storage::LocalDrive::open(host_folder);
  if (!storage) {
    return error::device_unavailable;
  }
  state_->drives[*index] = DriveState{std::move(*storage), {}};
  return error::none;
}

std::string describe_drive_failure(char letter, const std::filesystem::path& host_folder) {
  if (!drive_index(letter)) {
    return "not a drive letter";
  }
  dos_storage::FolderProblem problem = dos_storage::FolderProblem::none;
  static_cast<void>(dos_storage::LocalDrive::open(host_folder, problem));  // only its problem
  return std::string(dos_storage::describe(problem));
}

bool Dos::has_drive(char letter) const {
  return state_->drive(letter) != nullptr;
}

void Dos::set_current_drive(char letter) {
  if (drive_index(letter)) {
    state_->current_drive = dos_rules::to_upper(letter);
  }
}

char Dos::current_drive() const {
  return state_->current_drive;
}

std::string Dos::current_directory(char drive_letter) const {
  const DriveState* drive = state_->drive(drive_letter);
  return dos_rules::directory_text(drive ? drive->current_names : std::vector<std::string>{});
}

int Dos::change_directory(std::string_view dos_path) {
  using dos_rules::Service;
  Located located;
  dos_storage::Entry entry;
  Failure failure = state_->locate(dos_path, dos_rules::LastName::plain, located);
  if (failure == Failure::none) {
    failure = state_->find(located, entry);
  }
  if (failure == Failure::none && !entry.is_folder) {
    failure = Failure::no_path;
  }
  if (failure == Failure::none && !located.last_name.empty() &&
      !dos_storage::LocalDrive::can_enter(entry.mode)) {
    failure = Failure::access_refused;
  }
  if (failure != Failure::none) {
    return dos_rules::error_number(Service::change_directory, failure);
  }
  state_->drive(located.path.drive)->current_names = located.path.names;
  return error::none;
}

std::uint64_t Dos::folder_reads() const {
  std::uint64_t reads = 0;
  for (const std::optional<DriveState>& drive : state_->drives) {
    reads += drive ? drive->storage.folder_reads() : 0;
  }
  return reads;
}

std::uint64_t Dos::names_tried() const {
  std::uint64_t tried = 0;
  for (const std::optional<DriveState>& drive : state_->drives) {
    tried += drive ? drive->storage.names_tried() : 0;
  }
  return tried;
}

int Dos::host_path(std::string_view dos_path, std::filesystem::path& resolved) const {
  resolved.clear();
  Located located;
  dos_storage::Entry entry;
  Failure failure = state_->locate(dos_path, dos_rules::LastName::plain, located);
  if (failure == Failure::none) {
    failure = state_->find(located, entry);
  }
  if (failure != Failure::none) {
    return dos_rules::error_number(dos_rules::Service::open_for_reading, failure);
  }
  resolved = located.drive->storage.named_now(entry.host_path);
  return error::none;
}

}  // namespace pc
