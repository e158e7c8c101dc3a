// Build step: reads GNU Unifont's .hex glyphs and writes the 16-line glyphs of the 256 code page
// 437 characters as a C++ table, looked up through the code page's Unicode table.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "pc/cp437.h"

namespace {

constexpr std::size_t lines_per_glyph = 16;
constexpr std::size_t narrow_glyph_digits = lines_per_glyph * 2;

// "0041:00000000182424424242...": the code point, then one byte a line for a narrow glyph.
std::map<char32_t, std::string> read_hex_font(std::istream& in) {
  std::map<char32_t, std::string> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) {
      continue;
    }
    const auto code_point = static_cast<char32_t>(std::stoul(line.substr(0, colon), nullptr, 16));
    glyphs[code_point] = line.substr(colon + 1);
  }
  return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: font_table_generator UNIFONT.hex OUTPUT.cpp\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "cannot read the Unifont glyphs '" << argv[1]
              << "' (install the package unifont: scripts/setup.sh)\n";
    return 1;
  }
  const std::map<char32_t, std::string> glyphs = read_hex_font(in);
  std::string out =
      "// Generated from GNU Unifont by font_table_generator; do not edit.\n"
      "#include \"pc/picture/unifont_table.h\"\n\n"
      "namespace pc::picture {\n\n"
      "const std::array<Lines16, 256> unifont_cp437_lines = {{\n";
  for (int code = 0; code < 256; ++code) {
    const char32_t code_point = pc::cp437_to_unicode(static_cast<std::uint8_t>(code));
    const auto found = glyphs.find(code_point);
    if (found == glyphs.end() || found->second.size() != narrow_glyph_digits) {
      std::cerr << "Unifont has no narrow glyph for U+" << std::hex << unsigned{code_point}
                << " (code page 437 character " << std::dec << code << ")\n";
      return 1;
    }
    out += "    {{";
    for (std::size_t line = 0; line < lines_per_glyph; ++line) {
      out += "0x" + found->second.substr(line * 2, 2) + (line + 1 < lines_per_glyph ? ", " : "");
    }
    out += "}},\n";
  }
  out += "}};\n\n}  // namespace pc::picture\n";
  std::ofstream file(argv[2], std::ios::binary);
  file << out;
  if (!file) {
    std::cerr << "cannot write '" << argv[2] << "'\n";
    return 1;
  }
  return 0;
}
