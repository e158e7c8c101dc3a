// Which format a file is in, and the one reader or writer for it.
#include <algorithm>
#include <array>
#include <cctype>

#include "cursor/formats.h"
#include "cursor/text_scan.h"

namespace cursor {
namespace {

struct FormatName {
  std::string_view name;
  Format format = Format::record;
};

constexpr std::array<FormatName, 8> format_names{{
    {"m", Format::record},
    {"xbm", Format::xbm},
    {"png", Format::png},
    {"txt", Format::text},
    {"c", Format::c_source},
    {"h", Format::c_source},
    {"asm", Format::assembler},
    {"inc", Format::assembler},
}};

constexpr std::array<std::uint8_t, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool has_word(std::string_view text, std::string_view word) {
  for (std::string_view token : tokens_of(text)) {
    if (token == word) {
      return true;
    }
  }
  return false;
}

// An X bitmap defines NAME_width or declares NAME_bits[].
bool looks_like_xbm(std::string_view text) {
  if (text.find("_bits[") != std::string_view::npos) {
    return true;
  }
  for (std::string_view line : lines_of(text)) {
    auto tokens = tokens_of(line);
    if (tokens.size() >= 2 && tokens[0] == "#define" && tokens[1].ends_with("_width")) {
      return true;
    }
  }
  return false;
}

// Cursor text has a line that begins with "hot spot:" (the sources only name it in comments).
bool looks_like_cursor_text(std::string_view text) {
  for (std::string_view line : lines_of(text)) {
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (line.starts_with("hot spot:")) {
      return true;
    }
  }
  return false;
}

Format detect_text_format(std::string_view text) {
  if (looks_like_xbm(text)) {
    return Format::xbm;
  }
  if (looks_like_cursor_text(text)) {
    return Format::text;
  }
  std::string code = without_c_comments(text);
  if (code.find('{') != std::string::npos) {
    return Format::c_source;
  }
  std::string assembler = without_semicolon_comments(text);
  if (has_word(assembler, "dw") || has_word(assembler, "DW")) {
    return Format::assembler;
  }
  return Format::record;
}

}  // namespace

Format detect_format(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= png_signature.size() &&
      std::equal(png_signature.begin(), png_signature.end(), bytes.begin())) {
    return Format::png;
  }
  // A record's masks almost always hold bytes that no text has (FFh, 00h); a record that
  // happens to be all text still reads as one unless it looks like another format.
  if (!looks_like_text(bytes)) {
    return Format::record;
  }
  return detect_text_format(as_text(bytes));
}

std::optional<Format> format_named(std::string_view name) {
  std::string lower;
  for (char c : name) {
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  for (const FormatName& entry : format_names) {
    if (entry.name == lower) {
      return entry.format;
    }
  }
  return std::nullopt;
}

std::string_view format_title(Format format) {
  switch (format) {
    case Format::record:
      return "cursor file (.M)";
    case Format::xbm:
      return "X bitmap";
    case Format::png:
      return "PNG";
    case Format::text:
      return "cursor text";
    case Format::c_source:
      return "C source";
    case Format::assembler:
      return "assembler source";
  }
  return "unknown";
}

Reading read_cursor(std::span<const std::uint8_t> bytes) {
  switch (detect_format(bytes)) {
    case Format::record:
      return read_record_file(bytes);
    case Format::xbm:
      return read_xbm_cursor(bytes);
    case Format::png:
      return read_png(bytes);
    case Format::text:
      return read_text(bytes);
    case Format::c_source:
      return read_c_source(bytes);
    case Format::assembler:
      return read_assembler(bytes);
  }
  return {};
}

Writing write_cursor(Format format, const Shape& shape, const WriteOptions& options) {
  Writing writing;
  auto text_bytes = [](const std::string& text) { return Bytes(text.begin(), text.end()); };
  switch (format) {
    case Format::record:
      writing.bytes = write_record_file(shape);
      break;
    case Format::xbm:
      return write_xbm_pair(shape, options.name);
    case Format::png:
      return write_png(shape, options.scale);
    case Format::text:
      writing.bytes = text_bytes(write_text(shape));
      break;
    case Format::c_source:
      writing.bytes = text_bytes(write_c_source(shape, options.name));
      break;
    case Format::assembler:
      writing.bytes = text_bytes(write_assembler(shape, options.name));
      break;
  }
  return writing;
}

}  // namespace cursor
