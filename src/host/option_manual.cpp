#include "host/option_manual.h"

#include <algorithm>
#include <vector>

#include "host/options.h"

namespace host {
namespace {

constexpr std::size_t manual_width = 100;  // lines of the page's source, as its hand-kept text

// "--keys-file" as roff writes it, so that no hyphen is broken or turned into a dash.
std::string roff_name(std::string_view name) {
  std::string text;
  for (char c : name) {
    text += c == '-' ? std::string("\\-") : std::string(1, c);
  }
  return text;
}

// The words filled into lines of the page's source.
std::string filled(const std::vector<std::string>& words) {
  std::string lines;
  std::string line;
  for (const std::string& word : words) {
    if (!line.empty() && line.size() + 1 + word.size() > manual_width) {
      lines += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  return line.empty() ? lines : lines + line + "\n";
}

std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    if (end > start) {
      words.emplace_back(text.substr(start, end - start));
    }
    start = end + 1;
  }
  return words;
}

// "a, b, c and d", each word with its ending.
std::vector<std::string> listed(const std::vector<std::string>& items, std::string_view ending) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < items.size(); ++at) {
    const bool last = at + 1 == items.size();
    words.push_back(items[at] + (last ? std::string(ending) : at + 2 == items.size() ? "" : ","));
    if (at + 2 == items.size()) {
      words.emplace_back("and");
    }
  }
  return words;
}

}  // namespace

std::string machine_options_manual() {
  std::string text;
  for (const OptionManual& option : machine_option_manuals()) {
    text += ".TP\n";
    text += option.value.empty()
                ? ".B " + roff_name(option.name) + "\n"
                : ".BI " + roff_name(option.name) + " \" " + std::string(option.value) + "\"\n";
    std::vector<std::string> words = words_of(option.manual);
    if (!option.variable.empty()) {
      for (const char* word : {"Its", "variable:"}) {
        words.emplace_back(word);
      }
      words.push_back("\\fB" + option.variable + "\\fR.");
    }
    text += filled(words);
  }
  return text;
}

std::string machine_option_names_manual() {
  std::vector<std::string> names;
  for (const OptionManual& option : machine_option_manuals()) {
    names.push_back(roff_name(option.name));
  }
  return filled(listed(names, "."));
}

std::string machine_environment_manual() {
  std::vector<std::string> variables;
  std::vector<std::string> without;
  for (const OptionManual& option : machine_option_manuals()) {
    const std::string name = option.variable.substr(0, option.variable.find('='));
    if (name.empty()) {
      without.push_back(roff_name(option.name));
    } else if (std::ranges::find(variables, name) == variables.end()) {
      variables.push_back(name);
    }
  }
  std::vector<std::string> words = listed(variables, "");
  for (std::string_view tail :
       {"stand for the options above, as each of them says; the command", "line overrides them."}) {
    for (std::string& word : words_of(tail)) {
      words.push_back(std::move(word));
    }
  }
  std::vector<std::string> none = listed(without, "");
  words.insert(words.end(), none.begin(), none.end());
  for (std::string& word : words_of(without.size() == 1 ? "has none." : "have none.")) {
    words.push_back(std::move(word));
  }
  return filled(words);
}

}  // namespace host
