# Writes a file's bytes as a C++ function that returns them:
#   cmake -DINPUT=FILE -DOUTPUT=FILE.cpp -DHEADER=folder/name.h -DFUNCTION=name -P embed_bytes.cmake
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Sixteen bytes a line (CMake's expressions have no counted repeats).
set(sixteen "")
foreach(i RANGE 15)
  string(APPEND sixteen "0x..,")
endforeach()
string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
get_filename_component(name ${INPUT} NAME)
file(WRITE ${OUTPUT}.new "// Made by the build from ${name} (cmake/embed_bytes.cmake); not to be edited.
#include <array>
#include <cstdint>

#include \"${HEADER}\"

namespace cursor {

std::span<const std::uint8_t> ${FUNCTION}() {
  static constexpr std::array<std::uint8_t, ${size}> bytes{
    ${bytes}};
  return bytes;
}

}  // namespace cursor
")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
