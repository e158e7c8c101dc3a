#include "cursortool/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace cursortool {
namespace {

namespace fs = std::filesystem;

// Far beyond any cursor file; keeps a stray large input from being read whole.
constexpr std::size_t largest_input = 1 << 20;

std::string system_error(int number) {
  return std::strerror(number);
}

bool write_whole(int descriptor, const cursor::Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

// A new temporary file beside `path`, created with the usual permissions (the umask applies);
// -1 with errno set on failure.
int create_temporary(const fs::path& path, std::string& name) {
  static unsigned counter = 0;
  fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = (folder / (std::string(".").append(path.filename().string()) + "." +
                      std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp"))
               .string();
    int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) {
      return descriptor;
    }
  }
  return -1;
}

// A temporary file beside `path`, holding `bytes`; empty on failure, with `error` set.
fs::path write_temporary(const fs::path& path, const cursor::Bytes& bytes, std::string& error) {
  std::string name;
  int descriptor = create_temporary(path, name);
  if (descriptor < 0) {
    error = path.string() + ": cannot write: " + system_error(errno);
    return {};
  }
  bool written = write_whole(descriptor, bytes);
  int write_error = errno;
  bool closed = ::close(descriptor) == 0;
  if (!written || !closed) {
    error = path.string() + ": cannot write: " + system_error(written ? errno : write_error);
    ::unlink(name.c_str());
    return {};
  }
  return name;
}

bool dos_character(char c) {
  static constexpr std::string_view others = "$%'-_@~`!(){}^#&";
  auto byte = static_cast<unsigned char>(c);
  return std::isupper(byte) != 0 || std::isdigit(byte) != 0 ||
         others.find(c) != std::string_view::npos;
}

bool is_device_name(std::string_view name) {
  static constexpr std::array<std::string_view, 11> devices{
      "CON", "PRN", "AUX", "NUL", "COM1", "COM2", "COM3", "COM4", "LPT1", "LPT2", "LPT3"};
  for (std::string_view device : devices) {
    if (name == device) {
      return true;
    }
  }
  return false;
}

}  // namespace

FileBytes read_input(const std::string& name, std::istream& standard_input) {
  FileBytes file;
  std::istream* in = &standard_input;
  std::ifstream opened;
  if (name != "-") {
    std::error_code error;
    if (fs::is_directory(name, error)) {
      file.error = "a folder, not a file";
      return file;
    }
    opened.open(name, std::ios::binary);
    if (!opened) {
      file.error = std::string("cannot read: ") + system_error(errno);
      return file;
    }
    in = &opened;
  }
  std::array<char, 4096> block{};
  while (in->read(block.data(), block.size()) || in->gcount() > 0) {
    file.bytes.insert(file.bytes.end(), block.begin(), block.begin() + in->gcount());
    if (file.bytes.size() > largest_input) {
      file.error = "more than 1 MiB: not a cursor file";
      file.bytes.clear();
      return file;
    }
  }
  if (in->bad()) {
    file.error = "cannot read";
  }
  return file;
}

std::string write_all_or_nothing(std::span<const OutputFile> files, bool force) {
  for (const OutputFile& file : files) {
    std::error_code error;
    if (!force && fs::exists(fs::symlink_status(file.path, error))) {
      return file.path.string() + ": exists already (--force to overwrite it)";
    }
  }
  std::vector<fs::path> temporaries;
  std::string error;
  for (const OutputFile& file : files) {
    fs::path temporary = write_temporary(file.path, *file.bytes, error);
    if (temporary.empty()) {
      break;
    }
    temporaries.push_back(temporary);
  }
  for (std::size_t i = 0; error.empty() && i < files.size(); ++i) {
    if (::rename(temporaries[i].c_str(), files[i].path.c_str()) != 0) {
      error = files[i].path.string() + ": cannot write: " + system_error(errno);
    }
  }
  if (!error.empty()) {
    for (const fs::path& temporary : temporaries) {
      ::unlink(temporary.c_str());
    }
  }
  return error;
}

DosName dos_base_name(std::string_view stem) {
  DosName result;
  for (char c : stem) {
    char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool keep = dos_character(upper);
    result.name += keep ? upper : '_';
    result.changed = result.changed || !keep;
  }
  if (result.name.size() > 8) {
    result.name.resize(8);
    result.changed = true;
  }
  if (result.name.empty()) {
    result.name = "CURSOR";
    result.changed = true;
  }
  if (is_device_name(result.name)) {
    result.name += "_";
    result.changed = true;
  }
  return result;
}

std::string identifier_of(std::string_view stem) {
  std::string id;
  for (char c : stem) {
    auto byte = static_cast<unsigned char>(c);
    id += std::isalnum(byte) != 0 ? c : '_';
  }
  if (id.empty() || std::isdigit(static_cast<unsigned char>(id[0])) != 0) {
    id = "cursor_" + id;
  }
  return id;
}

}  // namespace cursortool
