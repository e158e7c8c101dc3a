// Which of a DOS source's tables is a cursor, in which layout, and with which hot spot.
#include "cursor/dos_tables.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "cursor/record.h"
#include "cursor/text_scan.h"
#include "text/parsed.h"

namespace cursor {
namespace {

enum class Layout { record_words, driver_words, record_bytes, driver_bytes, two_masks };

struct Candidate {
  std::vector<const Table*> parts;
  Layout layout = Layout::driver_words;
};

std::size_t count_of(const Table& table, Element element) {
  return table.element == element ? table.values.size() : 0;
}

std::optional<Layout> layout_of(const Table& table) {
  std::size_t words = count_of(table, Element::word);
  std::size_t bytes = count_of(table, Element::byte);
  if (words == record_words || bytes == record_size) {
    return words != 0 ? Layout::record_words : Layout::record_bytes;
  }
  if (words == words_of_masks || bytes == bytes_of_masks) {
    return words != 0 ? Layout::driver_words : Layout::driver_bytes;
  }
  return std::nullopt;
}

// Every cursor of the file in order; two tables of 16 words one after the other are one.
std::vector<Candidate> candidates_of(const std::vector<Table>& tables) {
  std::vector<Candidate> found;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (std::optional<Layout> layout = layout_of(tables[i])) {
      found.push_back({{&tables[i]}, *layout});
    } else if (i + 1 < tables.size() && count_of(tables[i], Element::word) == words_of_one_mask &&
               count_of(tables[i + 1], Element::word) == words_of_one_mask) {
      found.push_back({{&tables[i], &tables[i + 1]}, Layout::two_masks});
      ++i;
    }
  }
  return found;
}

std::string size_text(const Table& table) {
  return std::to_string(table.values.size()) +
         (table.element == Element::word ? " words" : " bytes");
}

std::string described(const Candidate& candidate) {
  const Table& first = *candidate.parts.front();
  if (candidate.parts.size() == 2) {
    return first.name + " and " + candidate.parts.back()->name + " (16 words each, line " +
           std::to_string(first.line) + ")";
  }
  return first.name + " (" + size_text(first) + ", line " + std::to_string(first.line) + ")";
}

constexpr std::string_view cursor_sizes =
    "a cursor is 32 words (34 with the hot spot first), 64 bytes or two tables of 16 words";

std::string no_cursor(const std::vector<Table>& tables, const TableWords& words) {
  if (tables.empty()) {
    return std::string(words.none);
  }
  if (tables.size() == 1) {
    return std::string(words.table) + " " + std::string(words.hold) + " " + size_text(tables[0]) +
           "; " + std::string(cursor_sizes);
  }
  std::string text = "none of the " + std::to_string(tables.size()) + " tables is a cursor:";
  for (const Table& table : tables) {
    text += (&table == &tables[0] ? " " : ", ") + table.name + " (" + size_text(table) + ", line " +
            std::to_string(table.line) + ")";
  }
  return text + "; " + std::string(cursor_sizes);
}

std::string cursor_list(const std::vector<Candidate>& candidates) {
  std::string text;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    text += (i == 0 ? "" : ", ") + std::to_string(i + 1) + " " + described(candidates[i]);
  }
  return text;
}

// The cursor --index names, else the only one; the error when that is none.
text::Parsed<Candidate> chosen(const std::vector<Candidate>& candidates,
                               const ReadOptions& options) {
  std::string count = std::to_string(candidates.size()) + " cursors";
  if (options.index) {
    if (static_cast<std::size_t>(*options.index) > candidates.size()) {
      return text::Failure{"--index " + std::to_string(*options.index) + ": the file holds " +
                           (candidates.size() == 1 ? std::string("1 cursor") : count) + ": " +
                           cursor_list(candidates)};
    }
    return candidates[static_cast<std::size_t>(*options.index - 1)];
  }
  if (candidates.size() > 1) {
    return text::Failure{count + " in the file: " + cursor_list(candidates) +
                         "; --index N picks one"};
  }
  return candidates[0];
}

// The values as 16-bit words, two bytes little-endian making one word.
text::Parsed<std::vector<std::uint16_t>> words_of(const Candidate& candidate,
                                                  const TableWords& words) {
  std::vector<std::uint16_t> out;
  for (const Table* table : candidate.parts) {
    bool bytes = table->element == Element::byte;
    for (std::size_t i = 0; i < table->values.size(); ++i) {
      std::optional<std::int64_t> value = source_number(table->values[i]);
      std::int64_t lowest = bytes ? -128 : INT16_MIN;
      if (!value || *value < lowest || *value > (bytes ? 0xFF : 0xFFFF)) {
        return text::Failure{"garbled " + std::string(bytes ? "byte " : "word ") +
                             quoted(table->values[i]) + " in " + std::string(words.table)};
      }
      auto unsigned_value = static_cast<std::uint16_t>(*value & (bytes ? 0xFF : 0xFFFF));
      if (!bytes || i % 2 == 0) {
        out.push_back(unsigned_value);
      } else {
        out.back() = static_cast<std::uint16_t>(out.back() | (unsigned_value << 8U));
      }
    }
  }
  return out;
}

std::string upper_case(std::string_view text) {
  std::string upper;
  for (char c : text) {
    if (c != '_' && c != '.' && c != '%') {
      upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  return upper;
}

// The hot spot the file names for the table: of the pairs NAME_HOT_X and NAME_HOT_Y, the one
// whose NAME begins the table's name the longest way; else the file's only pair.
std::optional<HotSpot> named_hot_spot(const std::string& table_name,
                                      const std::vector<NamedNumber>& numbers) {
  std::string table = upper_case(table_name);
  std::optional<HotSpot> best;
  std::optional<HotSpot> only;
  std::size_t pairs = 0;
  std::size_t best_length = 0;
  for (const NamedNumber& x : numbers) {
    std::string x_name = upper_case(x.name);
    for (const NamedNumber& y : numbers) {
      std::string y_name = upper_case(y.name);
      if (!x_name.ends_with('X') || y_name != x_name.substr(0, x_name.size() - 1) + "Y" ||
          x.value < INT16_MIN || x.value > INT16_MAX || y.value < INT16_MIN ||
          y.value > INT16_MAX) {
        continue;
      }
      HotSpot hot_spot{static_cast<std::int16_t>(x.value), static_cast<std::int16_t>(y.value)};
      std::string prefix = x_name.substr(0, x_name.rfind("HOT"));
      if (table.starts_with(prefix) && (!best || prefix.size() > best_length)) {
        best = hot_spot;
        best_length = prefix.size();
      }
      only = hot_spot;
      ++pairs;
    }
  }
  return best ? best : pairs == 1 ? only : std::nullopt;
}

}  // namespace

Reading cursor_from_tables(const std::vector<Table>& tables,
                           const std::vector<NamedNumber>& numbers, const TableWords& words,
                           const ReadOptions& options) {
  Reading reading;
  std::vector<Candidate> candidates = candidates_of(tables);
  if (candidates.empty()) {
    reading.error = no_cursor(tables, words);
    return reading;
  }
  text::Parsed<Candidate> candidate = chosen(candidates, options);
  if (!candidate.ok()) {
    reading.error = std::move(candidate.error);
    return reading;
  }
  text::Parsed<std::vector<std::uint16_t>> values = words_of(candidate.value, words);
  if (!values.ok()) {
    reading.error = std::move(values.error);
    return reading;
  }
  std::array<std::uint16_t, record_words> record{};
  bool with_hot_spot = values.value.size() == record_words;
  std::copy(values.value.begin(), values.value.end(), record.begin() + (with_hot_spot ? 0 : 2));
  reading.shape = shape_from_words(record);
  if (!with_hot_spot) {
    std::optional<HotSpot> named = named_hot_spot(candidate.value.parts.front()->name, numbers);
    reading.shape.hot_spot = named.value_or(HotSpot{});
    reading.has_hot_spot = named.has_value();
  }
  return reading;
}

}  // namespace cursor
