// Option values as users write them: a decimal number, an optional SI prefix
// and an optional unit symbol ("2k", "4.7p", "1.5u", "12MHz", "20mm"). The
// value becomes decimal text in the option's own unit, so that each program
// converts it with its own text-to-number rules, exactly as if it had been
// typed into the dialogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

// The unit an option is given in; a bare number means this unit.
enum class Unit { None, Ohm, MHz, pF, nH, uH, mm, V, W };

// How the unit is written after a value in the output ("" for none).
std::string_view unitName(Unit u);

struct QuantityText {
  std::string text;   // decimal text in the option's unit, e.g. "4.7E0"
  std::string error;  // why the value is not a number of this unit ("" when it is)
};

// "12MHz" for a MHz option gives "12E0"; "2k" for an ohm option "2E3".
QuantityText parseQuantity(std::string_view value, Unit unit);

}  // namespace cli
