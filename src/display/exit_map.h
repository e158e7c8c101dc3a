#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/parsed.h"

namespace display {

// What an exit key does in a form run.
enum class ExitLetter : char {
  end = 'A',       // ends the run
  verify = 'V',    // ends the run once the form's own checks pass
  next = 'N',      // next input position
  previous = 'P',  // previous input position
  up = 'U',        // the position above
  down = 'D',      // the position below
};

struct ExitBinding {
  std::string key;  // three-letter key name, "ESC", "FK0", ...
  ExitLetter letter = ExitLetter::end;
  bool operator==(const ExitBinding&) const = default;
};

// The exit-key map of one form: which named keys end or steer its runs.
class ExitMap {
 public:
  // "ESC=A,RET=V,..." (blanks around the parts allowed). Refuses unknown key names, unknown
  // letters and a map in which no key ends the run, which would leave the user no way out.
  // A later binding of a key replaces an earlier one.
  static text::Parsed<ExitMap> parse(std::string_view list);
  // The same bindings without the rule that one key must end the run: keys added to a map.
  static text::Parsed<std::vector<ExitBinding>> parse_bindings(std::string_view list);

  std::optional<ExitLetter> find(std::string_view key_name) const;
  const std::vector<ExitBinding>& bindings() const { return bindings_; }

 private:
  std::vector<ExitBinding> bindings_;
};

// The keys a form of a library has until its KEYS line says otherwise: Esc and Enter end it.
ExitMap starting_keys();

}  // namespace display
