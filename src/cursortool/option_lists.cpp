#include "cursortool/option_lists.h"

#include <algorithm>
#include <vector>

namespace cursortool {
namespace {

constexpr std::size_t help_width = 80;     // a terminal's columns
constexpr std::size_t help_column = 22;    // where the help of every option starts
constexpr std::size_t manual_width = 100;  // lines of the page's source, as its hand-kept text

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) {
      words.push_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return words;
}

// The words of `text` filled into lines of at most `width`, each starting with `indent`; the
// first line continues `first`.
std::string filled(std::string first, std::string_view text, std::size_t width,
                   std::size_t indent) {
  std::string lines;
  std::string line = std::move(first);
  bool line_has_words = line.size() > indent;
  for (std::string_view word : words_of(text)) {
    if (line_has_words && line.size() + 1 + word.size() > width) {
      lines += line + "\n";
      line = std::string(indent, ' ');
      line_has_words = false;
    }
    line += line_has_words ? " " : "";
    line += word;
    line_has_words = true;
  }
  return lines + line + "\n";
}

std::string spelled(const OptionRow& row) {
  std::string names(row.spellings[0]);
  if (!row.spellings[1].empty()) {
    names += ", " + std::string(row.spellings[1]);
  }
  return names;
}

// A name as roff writes it, so that no hyphen is broken or turned into a dash.
std::string roff_name(std::string_view name) {
  std::string text;
  for (char c : name) {
    text += c == '-' ? std::string("\\-") : std::string(1, c);
  }
  return text;
}

// A line of roff that starts with a dot or an apostrophe would be taken for a request.
std::string roff_lines(std::string lines) {
  for (std::size_t start = 0; start < lines.size(); start = lines.find('\n', start) + 1) {
    if (lines[start] == '.' || lines[start] == '\'') {
      lines.insert(start, "\\&");
    }
  }
  return lines;
}

// ".BI \-\-mask " MASK"": bold names, an argument in italics, or in roman where it lists the
// words it takes.
std::string manual_tag(const OptionRow& row) {
  std::string names = roff_name(spelled(row));
  if (names.find(' ') != std::string::npos) {
    names = "\"" + names + "\"";
  }
  if (row.argument.empty()) {
    return ".B " + names + "\n";
  }
  const bool words = row.argument.find('|') != std::string_view::npos;
  return (words ? ".BR " : ".BI ") + names + " \" " + std::string(row.argument) + "\"\n";
}

}  // namespace

std::string option_help(OptionGroup group) {
  std::string text;
  for (const OptionRow& row : option_table()) {
    if (row.group != group) {
      continue;
    }
    std::string label = "  " + spelled(row);
    label += row.argument.empty() ? "" : " " + std::string(row.argument);
    if (label.size() < help_column) {
      label.resize(help_column, ' ');
    } else {
      text += label + "\n";
      label = std::string(help_column, ' ');
    }
    text += filled(label, row.help, help_width, help_column);
  }
  return text;
}

std::string option_manual(OptionGroup group) {
  std::string text;
  for (const OptionRow& row : option_table()) {
    if (row.group == group) {
      text += ".TP\n" + manual_tag(row) + roff_lines(filled("", row.manual, manual_width, 0));
    }
  }
  return text;
}

}  // namespace cursortool
