// The prompts the field programs (pimatch, picell, pinet) share: a value
// the design accepts, a resistance that defaults to 50 ohms, and the tone
// that refuses an entry.
#pragma once

#include <cstdint>
#include <string_view>

#include "fieldentry/field_unit.hpp"
#include "numeric/real48.hpp"

namespace fieldentry {

// The dialogues' refusal tone (the field editor's own is 600 Hz, 250 ms).
void refuse(FieldUnit& unit);

// An entry field after its prompt: `width` cells in the attribute.
struct Prompt {
  int width;
  uint8_t attr;
};

// A design's rule for an entry: whether it takes the value.
using Accepts = bool (*)(numeric::Real48);

// The prompt at (x, y) and a field after it, asked again at the same place
// with the refusal tone until the design accepts the value (above 0 for
// every field of these programs).
numeric::Real48 readAccepted(FieldUnit& unit, int x, int y, std::string_view prompt, Prompt field, Accepts accepted);

// The question at (x, y), the hint below it and a field after that: an empty
// field is 50 ohms, written in the field's place; a value the design does
// not accept (a negative one) is refused with the tone and asked again.
inline constexpr std::string_view kReturnFor50 = "<RETURN> for 50 ohms ";
numeric::Real48 readOhmsOr50(FieldUnit& unit, int x, int y, std::string_view question, Prompt field, Accepts accepted,
                             std::string_view hint = kReturnFor50);

}  // namespace fieldentry
