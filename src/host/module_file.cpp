#include "host/module_file.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace host {
namespace {

// An open file, closed when it goes.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::filesystem::path& path)
      : descriptor_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
  ~ReadOnlyFile() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_ = -1;
};

// Whether `count` bytes at `offset` lie inside a file of `size` bytes.
bool inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
  return offset <= size && count <= size - offset;
}

// Whether `count` bytes at `offset` could be read whole into `bytes`.
bool read_at(int descriptor, std::uint64_t offset, std::size_t count,
             std::vector<unsigned char>& bytes) {
  bytes.resize(count);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t got =
        ::pread(descriptor, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
    if (got <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// The checks for one ELF class: its header, program header and section header types.
template <typename Header, typename ProgramHeader, typename SectionHeader>
bool elf_whole(int descriptor, std::uint64_t size) {
  std::vector<unsigned char> bytes;
  if (!read_at(descriptor, 0, sizeof(Header), bytes)) {
    return false;
  }
  Header header{};
  std::memcpy(&header, bytes.data(), sizeof header);
  const std::uint64_t program_table = std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
  const std::uint64_t section_table = std::uint64_t{header.e_shnum} * header.e_shentsize;
  if ((header.e_phnum > 0 && header.e_phentsize != sizeof(ProgramHeader)) ||
      (header.e_shnum > 0 && header.e_shentsize != sizeof(SectionHeader)) ||
      !inside(header.e_phoff, program_table, size) ||
      !inside(header.e_shoff, section_table, size)) {
    return false;
  }
  if (!read_at(descriptor, header.e_phoff, static_cast<std::size_t>(program_table), bytes)) {
    return false;
  }
  for (std::size_t at = 0; at < header.e_phnum; ++at) {
    ProgramHeader program{};
    std::memcpy(&program, bytes.data() + at * sizeof program, sizeof program);
    if (!inside(program.p_offset, program.p_filesz, size)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool module_file_whole(const std::filesystem::path& path) {
  const ReadOnlyFile file(path);
  struct stat status {};
  if (file.descriptor() < 0 || ::fstat(file.descriptor(), &status) != 0 ||
      !S_ISREG(status.st_mode)) {
    return false;
  }
  const auto size = static_cast<std::uint64_t>(status.st_size);
  std::vector<unsigned char> ident;
  if (!read_at(file.descriptor(), 0, EI_NIDENT, ident) ||
      std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0) {
    return true;  // no ELF: the loader reads it and refuses it with its own words
  }
  switch (ident[EI_CLASS]) {
    case ELFCLASS32:
      return elf_whole<Elf32_Ehdr, Elf32_Phdr, Elf32_Shdr>(file.descriptor(), size);
    case ELFCLASS64:
      return elf_whole<Elf64_Ehdr, Elf64_Phdr, Elf64_Shdr>(file.descriptor(), size);
    default:
      return false;
  }
}

}  // namespace host
