#include "host/module_loader.h"

#include <dlfcn.h>

#include <string>
#include <system_error>

#include "host/executable_folder.h"
#include "host/module_file.h"
#include "text/escape_control.h"

namespace host {
namespace {

namespace fs = std::filesystem;

text::Parsed<const pc::modules::Header*> checked_header(void* handle, const std::string& path,
                                                        const char* entry_name,
                                                        int interface_version) {
  auto entry = reinterpret_cast<pc::modules::Entry>(::dlsym(handle, entry_name));
  const pc::modules::Header* header = entry == nullptr ? nullptr : entry();
  if (header == nullptr) {
    return text::Failure{text::escape_control(path) +
                         " is not the module it should be (it has no " + entry_name + ")"};
  }
  if (header->interface_version != interface_version ||
      std::string_view(header->project_version) != QV_VERSION) {
    return text::Failure{text::escape_control(path) + " is a module of another build (version " +
                         text::escape_control(header->project_version) + ", interface " +
                         std::to_string(header->interface_version) + "; this program is version " +
                         QV_VERSION + ", interface " + std::to_string(interface_version) + ")"};
  }
  return header;
}

}  // namespace

fs::path module_path(std::string_view file_name) {
  const fs::path folder = executable_folder();
  if (folder.empty()) {
    return {};  // never a path from the working directory: code would run from there
  }
  return (folder / QV_MODULES_FROM_BIN / file_name).lexically_normal();
}

text::Parsed<const pc::modules::Header*> load_module(std::string_view file_name,
                                                     const char* entry_name,
                                                     int interface_version) {
  const fs::path path = module_path(file_name);
  std::error_code missing;
  if (path.empty()) {
    return text::Failure{"the program's own folder is unknown (no /proc), so is its module " +
                         std::string(file_name)};
  }
  // A module cut short or a FIFO in its place is as good as missing, and is never loaded.
  if (!fs::exists(path, missing) || !module_file_whole(path)) {
    return text::Failure{"its module " + text::escape_control(path.string()) + " is missing"};
  }
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    return text::Failure{"its module cannot be loaded: " + text::escape_control(::dlerror())};
  }
  text::Parsed<const pc::modules::Header*> header =
      checked_header(handle, path.string(), entry_name, interface_version);
  if (!header.ok()) {
    ::dlclose(handle);
  }
  return header;
}

}  // namespace host
