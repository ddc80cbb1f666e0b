// The prompt lines of the line console. A numeric line is accepted exactly
// when it holds one number of the grammar (E or D exponent, blanks around)
// that fits a single; what it gives, printed in the free format, reads back
// to a value next to it. A string item is the line's text as the
// user meant it: no blanks around an unquoted item, no comma in it, and the
// text between the quotes of a quoted one.
#include <cfloat>
#include <cmath>

#include "console/fuzz/fuzz_check.hpp"
#include "numeric/number_format.hpp"

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

bool numberGrammar(std::string_view t) {
  size_t i = 0, n = t.size();
  while (i < n && t[i] == ' ') ++i;
  while (n > i && t[n - 1] == ' ') --n;
  if (i == n) return true;  // an empty line is 0
  if (t[i] == '+' || t[i] == '-') ++i;
  size_t digits = 0;
  while (i < n && digit(t[i])) ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && digit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < n && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    while (i < n && digit(t[i])) ++i;
  }
  return i == n;
}

void checkNumber(std::string_view line) {
  std::optional<float> v = numeric::parsePromptNumber(line);
  bool grammar = numberGrammar(line);
  if (!v) {
    // Refused: not the grammar, or beyond the range of a single.
    if (grammar) {
      std::string s(line);
      for (char& c : s)
        if (c == 'D' || c == 'd') c = 'E';
      long double x = std::strtold(s.c_str(), nullptr);
      FUZZ_CHECK(std::fabs(x) > 3.4e38L, "'%s' is a number but was refused", fuzz::show(line).c_str());
    }
    return;
  }
  FUZZ_CHECK(grammar, "'%s' is no number but gave %g", fuzz::show(line).c_str(), double(*v));
  FUZZ_CHECK(std::isfinite(*v), "'%s' gave %g", fuzz::show(line).c_str(), double(*v));
  std::string printed = numeric::formatFree(*v);
  std::optional<float> back = numeric::parsePromptNumber(printed);
  FUZZ_CHECK(back.has_value(), "'%s' prints as '%s', which is refused", fuzz::show(line).c_str(), printed.c_str());
  // Seven digits cannot name every single (near 1E+28 the singles lie wider
  // apart than the digits), so the value read back is only near: within half
  // a unit of the seventh digit and one step of the single.
  FUZZ_CHECK(std::fabs(*back - *v) <= std::fabs(*v) * 1e-6f + FLT_TRUE_MIN, "'%s' = %.9g prints as '%s' = %.9g",
             fuzz::show(line).c_str(), double(*v), printed.c_str(), double(*back));
}

void checkString(std::string_view line) {
  std::optional<std::string> item = numeric::parsePromptString(line);
  size_t i = line.find_first_not_of(' ');
  bool quoted = i != std::string_view::npos && line[i] == '"';
  if (quoted) {
    size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) {
      FUZZ_CHECK(item && *item == line.substr(i + 1), "'%s': open quote", fuzz::show(line).c_str());
      return;
    }
    bool tailBlank = line.find_first_not_of(' ', close + 1) == std::string_view::npos;
    FUZZ_CHECK(item.has_value() == tailBlank, "'%s': text after the quotes", fuzz::show(line).c_str());
    if (item)
      FUZZ_CHECK(*item == line.substr(i + 1, close - i - 1), "'%s' gave '%s'", fuzz::show(line).c_str(),
                 fuzz::show(*item).c_str());
    return;
  }
  bool comma = line.find(',') != std::string_view::npos;
  FUZZ_CHECK(item.has_value() == !comma, "'%s': a comma decides", fuzz::show(line).c_str());
  if (!item) return;
  FUZZ_CHECK(item->empty() || (item->front() != ' ' && item->back() != ' '), "'%s' gave '%s' with blanks",
             fuzz::show(line).c_str(), fuzz::show(*item).c_str());
  FUZZ_CHECK(line.find(*item) != std::string_view::npos, "'%s' gave '%s', not in the line", fuzz::show(line).c_str(),
             fuzz::show(*item).c_str());
  FUZZ_CHECK(item->size() + 0 <= line.size() &&
                 (i == std::string_view::npos ? item->empty() : line.substr(i).starts_with(*item)),
             "'%s' gave '%s'", fuzz::show(line).c_str(), fuzz::show(*item).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200) return 0;
  std::string_view line(reinterpret_cast<const char*>(data), size);
  checkNumber(line);
  checkString(line);
  return 0;
}
