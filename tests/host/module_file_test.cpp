// Which files the module loader hands to the dynamic loader: a real module whole, and files
// that are no ELF (the loader refuses those itself); never a module cut short or whose headers
// point past its end (mapped, it would end the process with SIGBUS), nor a FIFO (the load would
// wait for ever), a folder or a device.
#include "host/module_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/module_loader.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The module the programs load to write PNGs, as this test's own build holds it beside it.
Bytes real_module() {
  const fs::path path = host::module_path("png.so");
  std::vector<std::uint8_t> bytes(fs::file_size(path));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  EXPECT_NE(file, nullptr) << path;
  if (file != nullptr) {
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
  }
  return bytes;
}

Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// The module with a field of its ELF header (64-bit layout), `width` bytes, set to `value`.
Bytes with_field(Bytes bytes, std::size_t offset, std::size_t width, std::uint64_t value) {
  if (bytes.size() < offset + width) {
    return bytes;
  }
  for (std::size_t at = 0; at < width; ++at) {
    bytes[offset + at] = static_cast<std::uint8_t>(value >> (8 * at));
  }
  return bytes;
}

struct FileCase {
  const char* name;
  std::function<fs::path(testing_support::TempFolder&)> make;
  bool whole;
};

TEST(ModuleFile, OnlyARegularFileWithEveryPartItsHeadersNameIsLoaded) {
  const Bytes module = real_module();
  ASSERT_GT(module.size(), 4096U);
  ASSERT_EQ(module[4], 2) << "a 64-bit module: the fields below are at its offsets";
  constexpr std::size_t program_count = 56;   // e_phnum
  constexpr std::size_t section_offset = 40;  // e_shoff
  constexpr std::size_t section_count = 60;   // e_shnum
  const auto file = [](const Bytes& bytes) {
    return [bytes](testing_support::TempFolder& folder) { return folder.write("m.so", bytes); };
  };
  const FileCase cases[] = {
      {"the module whole", file(module), true},
      {"text", file(Bytes{'n', 'o', 't', ' ', 'E', 'L', 'F', '\n'}), true},
      {"an empty file", file(Bytes{}), true},
      {"cut in its ELF header", file(cut(module, 16)), false},
      {"cut in its program headers", file(cut(module, 100)), false},
      {"cut in half", file(cut(module, module.size() / 2)), false},
      {"its last byte cut", file(cut(module, module.size() - 1)), false},
      {"cut in its first segment, naming no section table",
       file(with_field(with_field(cut(module, 2048), section_count, 2, 0), section_offset, 8, 0)),
       false},
      {"program headers past its end", file(with_field(module, program_count, 2, 0xFFFF)), false},
      {"a section table past its end",
       file(with_field(module, section_offset, 8, module.size() - 8)), false},
      {"a FIFO",
       [](testing_support::TempFolder& folder) {
         fs::path fifo = folder.path() / "m.so";
         EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
         return fifo;
       },
       false},
      {"a folder", [](testing_support::TempFolder& folder) { return folder.make_folder("m.so"); },
       false},
      {"a character device", [](testing_support::TempFolder&) { return fs::path("/dev/zero"); },
       false},
      {"nothing there", [](testing_support::TempFolder& folder) { return folder.path() / "m.so"; },
       false},
  };
  for (const FileCase& c : cases) {
    testing_support::TempFolder folder;
    EXPECT_EQ(host::module_file_whole(c.make(folder)), c.whole) << c.name;
  }
}

}  // namespace
