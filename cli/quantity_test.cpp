#include "cli/quantity.hpp"

#include <gtest/gtest.h>

namespace {

using cli::parseQuantity;
using cli::Unit;

struct Case {
  const char* value;
  Unit unit;
  const char* text;  // "" when refused
};

TEST(ParseQuantity, PrefixesAndUnitsBecomeTheOptionsUnit) {
  const Case cases[] = {
      {"2000", Unit::Ohm, "2000E0"},
      {"2k", Unit::Ohm, "2E3"},
      {"2kohm", Unit::Ohm, "2E3"},
      {"4.7k\xCE\xA9", Unit::Ohm, "4.7E3"},
      {"12", Unit::MHz, "12E0"},
      {"12MHz", Unit::MHz, "12E0"},
      {"12M", Unit::MHz, "12E0"},
      {"100kHz", Unit::MHz, "100E-3"},
      {"4.7p", Unit::pF, "4.7E0"},
      {"4.7pF", Unit::pF, "4.7E0"},
      {"1n", Unit::pF, "1E3"},
      {"1.5u", Unit::uH, "1.5E0"},
      {"1.5\xC2\xB5H", Unit::uH, "1.5E0"},
      {"150nH", Unit::uH, "150E-3"},
      {"1.5u", Unit::nH, "1.5E3"},
      {"20mm", Unit::mm, "20E0"},
      {"2cm", Unit::mm, "2E1"},
      {"-3.5e2", Unit::V, "-3.5E2"},
      {"1e-3k", Unit::None, "1E0"},
      {".5", Unit::None, ".5E0"},
      {"5.", Unit::W, "5.E0"},
      // Refused: no digits, an unknown or wrong-case suffix, a unit of another quantity, "m" on a length.
      {"", Unit::Ohm, ""},
      {"k", Unit::Ohm, ""},
      {"12mhz", Unit::MHz, ""},
      {"12 MHz", Unit::MHz, ""},
      {"4.7pF", Unit::uH, ""},
      {"2m", Unit::mm, ""},
      {"1.2.3", Unit::None, ""},
      {"1e", Unit::None, ""},
      {"nan", Unit::None, ""},
      {"inf", Unit::None, ""},
      {"0x10", Unit::None, ""},
  };
  for (const Case& c : cases) {
    cli::QuantityText q = parseQuantity(c.value, c.unit);
    if (*c.text) {
      EXPECT_EQ(q.error, "") << c.value;
      EXPECT_EQ(q.text, c.text) << c.value;
    } else {
      EXPECT_NE(q.error, "") << c.value << " gave " << q.text;
    }
  }
}

}  // namespace
