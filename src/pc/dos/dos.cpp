#include "pc/dos/dos.h"

#include "pc/errors.h"

namespace pc {

struct Dos::State {
  char current_drive = 'C';
};

Dos::Dos() : state_(std::make_unique<State>()) {}
Dos::~Dos() = default;

int Dos::map_drive(char, const std::filesystem::path&) { return error::none; }
bool Dos::has_drive(char) const { return false; }
void Dos::set_current_drive(char letter) { state_->current_drive = letter; }
char Dos::current_drive() const { return state_->current_drive; }
std::string Dos::current_directory(char) const { return "\\"; }
int Dos::change_directory(std::string_view) { return error::path_not_found; }
int Dos::open_file(int, std::string_view, OpenMode, int) { return error::file_not_found; }
int Dos::read_record(int, int, std::span<std::uint8_t>) { return error::bad_file_number; }
int Dos::write_record(int, int, std::span<const std::uint8_t>) { return error::bad_file_number; }
int Dos::close_file(int) { return error::none; }
void Dos::close_all() {}
int Dos::read_whole_file(std::string_view, std::size_t, std::vector<std::uint8_t>&) {
  return error::file_not_found;
}
int Dos::list_directory(std::string_view, std::vector<std::string>& lines) {
  lines.clear();
  return error::file_not_found;
}
std::uint8_t Dos::find_first_fcb(std::span<std::uint8_t, fcb_size>) { return 0xFF; }
std::uint8_t Dos::find_next_fcb(std::span<std::uint8_t, fcb_size>) { return 0xFF; }
int Dos::host_path(std::string_view, std::filesystem::path& resolved) const {
  resolved.clear();
  return error::file_not_found;
}

}  // namespace pc
