#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/exit_map.h"
#include "pc/key.h"
#include "text/parsed.h"

namespace display {

enum class FieldKind : std::uint8_t {
  text,    // typed text
  number,  // a typed integer; read back as a number
  grid,    // a frame character followed by cells that Space marks with "*"
  list,    // rows the cursor walks over; read back as the row of the cursor
  spot,    // a number that points at a cell of the same row of another field
  show,    // shown only; the cursor never stops there
};

struct FieldLayout {
  std::string name;  // upper case
  FieldKind kind = FieldKind::text;
  int row = 1;  // of the first occurrence, inside the form, from 1
  int column = 1;
  int width = 1;
  int count = 1;                  // occurrences, one per row downward
  std::string occurrence_prefix;  // occurrence n is also called prefix + n
  std::string over;               // spot: the field it points into
  bool attention = false;
  bool upper_case = false;
  bool required = false;
  bool graphics_only = false;  // shown blank while the screen is in a text mode
  std::optional<std::pair<int, int>> range;
  std::string check_message;
  std::vector<std::string> initial;  // per occurrence, from the picture

  bool takes_input() const { return kind != FieldKind::show; }
};

struct FormLayout {
  std::string name;  // upper case, "QVOURIS0.AID"
  int width = 0;
  int height = 0;
  std::vector<std::string> picture;  // code page 437, every row `width` long
  std::vector<FieldLayout> fields;
  ExitMap default_keys;
  // Keys the form has whatever the program's EXIT map says (a binding of the map comes first).
  std::vector<ExitBinding> extra_keys;
  // Keys that act as another key in this form ("FK0" as "RET", "Y" as "RET"): a display name, or
  // one character standing for that letter typed in either case.
  std::vector<std::pair<std::string, pc::KeyName>> same_keys;
  std::vector<std::string> help;  // code page 437 lines shown by F1 where F1 is no exit key
  std::optional<std::pair<int, int>> place;  // row, column inside the form beneath (OPEN)
};

struct FormLibrary {
  std::map<std::string, std::shared_ptr<const FormLayout>> forms;  // by upper-case name

  std::shared_ptr<const FormLayout> find(const std::string& name) const;
};

// The forms of a library text, or its first fault with its line ("line 12: ..."). The text is
// UTF-8 (shown through code page 437) or plain code page 437 bytes.
text::Parsed<std::shared_ptr<const FormLibrary>> parse_library(std::string_view text);

}  // namespace display
