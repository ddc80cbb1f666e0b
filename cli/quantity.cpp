#include "cli/quantity.hpp"

#include <array>
#include <cctype>
#include <string>

namespace cli {

namespace {

struct Prefix {
  std::string_view symbol;
  int exponent;
};

constexpr std::array<Prefix, 12> kPrefixes = {{
    {"f", -15},
    {"p", -12},
    {"n", -9},
    {"u", -6},
    {"\xC2\xB5", -6},
    {"\xCE\xBC", -6},
    {"m", -3},
    {"c", -2},
    {"k", 3},
    {"M", 6},
    {"G", 9},
    {"T", 12},
}};

std::optional<int> prefixExponent(std::string_view s) {
  if (s.empty()) return 0;
  for (const Prefix& p : kPrefixes)
    if (p.symbol == s) return p.exponent;
  return std::nullopt;
}

// The SI unit symbols an option takes, and the power of ten of its own unit.
struct UnitInfo {
  std::array<std::string_view, 4> symbols;
  int scale;
};

UnitInfo info(Unit u) {
  switch (u) {
    case Unit::Ohm: return {{"ohm", "ohms", "Ohm", "\xCE\xA9"}, 0};
    case Unit::MHz: return {{"Hz"}, 6};
    case Unit::pF: return {{"F"}, -12};
    case Unit::nH: return {{"H"}, -9};
    case Unit::uH: return {{"H"}, -6};
    case Unit::mm: return {{"m"}, -3};
    case Unit::V: return {{"V"}, 0};
    case Unit::W: return {{"W"}, 0};
    case Unit::None: break;
  }
  return {{}, 0};
}

bool endsWith(std::string_view s, std::string_view tail) {
  return !tail.empty() && s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::string_view unitName(Unit u) {
  switch (u) {
    case Unit::Ohm: return "ohm";
    case Unit::MHz: return "MHz";
    case Unit::pF: return "pF";
    case Unit::nH: return "nH";
    case Unit::uH: return "uH";
    case Unit::mm: return "mm";
    case Unit::V: return "V";
    case Unit::W: return "W";
    case Unit::None: break;
  }
  return "";
}

QuantityText parseQuantity(std::string_view value, Unit unit) {
  // The number: sign, digits with one optional point, optional exponent.
  size_t i = 0;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  while (i < value.size() && (std::isdigit(static_cast<unsigned char>(value[i])) || (value[i] == '.' && !point))) {
    if (value[i] == '.')
      point = true;
    else
      ++digits;
    ++i;
  }
  if (digits == 0) return {"", "not a number"};
  const std::string_view mantissa = value.substr(0, i);
  long exponent = 0;
  if (i + 1 < value.size() && (value[i] == 'e' || value[i] == 'E')) {
    size_t j = i + 1;
    bool negative = false;
    if (value[j] == '+' || value[j] == '-') negative = value[j++] == '-';
    size_t start = j;
    while (j < value.size() && std::isdigit(static_cast<unsigned char>(value[j])) && j - start < 6)
      exponent = exponent * 10 + (value[j++] - '0');
    if (j > start) {
      if (negative) exponent = -exponent;
      i = j;
    } else {
      exponent = 0;
    }
  }
  const std::string_view suffix = value.substr(i);

  if (suffix.empty()) return {std::string(mantissa) + "E" + std::to_string(exponent), ""};
  const UnitInfo unitInfo = info(unit);
  std::optional<int> prefix;
  for (std::string_view symbol : unitInfo.symbols) {
    if (!endsWith(suffix, symbol)) continue;
    std::string_view rest = suffix.substr(0, suffix.size() - symbol.size());
    // "2m" on a length could be metres or a milli without its unit.
    if (unit == Unit::mm && rest.empty()) return {"", "ambiguous unit \"m\": write mm, or the value in mm"};
    prefix = prefixExponent(rest);
    if (prefix) break;
  }
  if (!prefix) {
    prefix = prefixExponent(suffix);
    if (!prefix) {
      std::string expected(unitName(unit));
      return {"", "unknown unit \"" + std::string(suffix) + "\"" +
                      (expected.empty() ? " (a plain number or an SI prefix)" : " (expected " + expected + ")")};
    }
  }
  exponent += *prefix - unitInfo.scale;
  return {std::string(mantissa) + "E" + std::to_string(exponent), ""};
}

}  // namespace cli
