#include "numeric/number_format.hpp"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "numeric/exact_decimal.hpp"
#include "numeric/extended.hpp"
#include "numeric/real48.hpp"

namespace numeric {

namespace {

void normalize(Decimal& d) {
  size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.exp10 = 0;
    return;
  }
  d.digits.erase(0, lead);
  while (!d.digits.empty() && d.digits.back() == '0') {
    d.digits.pop_back();
    ++d.exp10;
  }
}

// Exponent of the leading digit: the value is about 10^lead.
int leadExp(const Decimal& d) { return d.exp10 + static_cast<int>(d.digits.size()) - 1; }

// Rounds to a multiple of 10^at, halves away from zero (or to even).
Decimal roundAt(Decimal d, int at, bool halfEven = false) {
  if (d.digits.empty() || d.exp10 >= at) return d;
  int drop = at - d.exp10;  // digits to drop
  int n = static_cast<int>(d.digits.size());
  if (drop > n) return Decimal{};  // the value lies below a tenth of the unit
  std::string keep = d.digits.substr(0, n - drop);
  char first = d.digits[n - drop];
  bool restNonZero = d.digits.find_first_not_of('0', n - drop + 1) != std::string::npos;
  bool up = first > '5' || (first == '5' && (!halfEven || restNonZero)) ||
            (first == '5' && halfEven && !restNonZero && !keep.empty() && ((keep.back() - '0') & 1));
  if (up) {
    int i = static_cast<int>(keep.size()) - 1;
    while (i >= 0 && keep[i] == '9') keep[i--] = '0';
    if (i < 0)
      keep.insert(keep.begin(), '1');
    else
      ++keep[i];
  }
  Decimal r{keep.empty() ? "0" : keep, at};
  normalize(r);
  return r;
}

Decimal roundSignificant(const Decimal& d, int digits, bool halfEven = false) {
  if (d.digits.empty()) return d;
  return roundAt(d, leadExp(d) - digits + 1, halfEven);
}

// The digit of d at 10^pos.
char digitAt(const Decimal& d, int pos) {
  int idx = leadExp(d) - pos;
  if (d.digits.empty() || idx < 0 || idx >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[idx];
}

std::string scientific(bool negative, const Decimal& rounded, int n, int expDigits) {
  std::string s = negative ? "-" : " ";
  int e = rounded.digits.empty() ? 0 : leadExp(rounded);
  s += digitAt(rounded, e);
  s += '.';
  for (int i = 1; i < n; ++i) s += digitAt(rounded, e - i);
  s += 'E';
  s += e < 0 ? '-' : '+';
  std::string ex = std::to_string(std::abs(e));
  while (static_cast<int>(ex.size()) < expDigits) ex.insert(ex.begin(), '0');
  s += ex;
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Decimal exactDecimal(long double v) {
  Decimal d;
  if (v == 0 || !std::isfinite(v)) return d;
  int ex;
  long double f = std::frexp(std::fabs(v), &ex);
  auto m = static_cast<u128>(std::ldexp(f, LDBL_MANT_DIG));  // every bit of the value
  binaryToDecimal(m, ex - LDBL_MANT_DIG, d.digits, d.exp10);
  return d;
}

std::string padLeft(std::string_view text, int width) {
  std::string s(text);
  if (width > static_cast<int>(s.size())) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

std::string formatFree(float v) {
  std::string s = std::signbit(v) && v != 0 ? "-" : " ";
  Decimal d = roundSignificant(exactDecimal(v), 7);
  if (d.digits.empty()) return s + "0 ";
  int n = static_cast<int>(d.digits.size());
  int e = d.exp10;
  if (std::abs(e) <= 7 && e + n <= 7) {
    if (e + n <= 0) {
      s += '.';
      s.append(static_cast<size_t>(-(e + n)), '0');
      s += d.digits;
    } else if (e >= 0) {
      s += d.digits;
      s.append(static_cast<size_t>(e), '0');
    } else {
      s += d.digits.substr(0, static_cast<size_t>(e + n));
      s += '.';
      s += d.digits.substr(static_cast<size_t>(e + n));
    }
  } else {
    s += d.digits[0];
    if (n > 1) {
      s += '.';
      s += d.digits.substr(1);
    }
    int x = e + n - 1;
    s += 'E';
    s += x < 0 ? '-' : '+';
    std::string ex = std::to_string(std::abs(x));
    if (ex.size() < 2) ex.insert(ex.begin(), '0');
    s += ex;
  }
  return s + ' ';
}

int defaultRealWidth(NumberBuild build) { return build == NumberBuild::Real48 ? 17 : 23; }

std::string formatScientific(long double v, int width, NumberBuild build) {
  bool ext = build == NumberBuild::Extended;
  if (ext && std::isnan(v)) return padLeft("NAN", width);
  if (ext && std::isinf(v)) return padLeft(v < 0 ? "-INF" : "INF", width);
  int n = width - (ext ? 8 : 6);
  int maxDigits = ext ? 18 : 11;
  if (n < 2) n = 2;
  if (n > maxDigits) n = maxDigits;
  Decimal d = roundSignificant(exactDecimal(v), ext ? 18 : 12, ext);
  d = roundSignificant(d, n);
  return padLeft(scientific(std::signbit(v), d, n, ext ? 4 : 2), width);
}

std::string formatFixed(long double v, int width, int decimals, NumberBuild build) {
  bool ext = build == NumberBuild::Extended;
  if (ext && (std::isnan(v) || std::isinf(v))) return formatScientific(v, width, build);
  if (decimals < 0) decimals = 0;
  if (decimals > (ext ? 18 : 11)) decimals = ext ? 18 : 11;
  if (ext && std::fabs(v) >= 1e36L)
    return padLeft(scientific(std::signbit(v), roundSignificant(exactDecimal(v), 18, true), 18, 4), width);
  Decimal d = roundSignificant(exactDecimal(v), ext ? 18 : 12, ext);
  int at = -decimals;
  // The 6-byte build shows at most 11 significant digits; places beyond are 0.
  if (!ext && !d.digits.empty() && leadExp(d) - 10 > at) at = leadExp(d) - 10;
  d = roundAt(d, at);
  std::string s = std::signbit(v) ? "-" : "";
  int top = d.digits.empty() ? 0 : leadExp(d);
  if (top < 0) top = 0;
  for (int p = top; p >= 0; --p) s += digitAt(d, p);
  if (decimals > 0) {
    s += '.';
    for (int p = -1; p >= -decimals; --p) s += digitAt(d, p);
  }
  return padLeft(s, width);
}

RealConversion convertReal(std::string_view text, NumberBuild build) {
  bool ext = build == NumberBuild::Extended;
  auto fail = [](size_t i) { return RealConversion{0, static_cast<int>(i) + 1}; };
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return fail(i);
  size_t start = i;
  if (text[i] == '+' || text[i] == '-') ++i;
  size_t intDigits = 0, fracDigits = 0;
  while (i < n && isDigit(text[i])) ++i, ++intDigits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isDigit(text[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) {
    // The extended build takes a lone point as 0; a sign or point alone is no number.
    if (!(ext && text.substr(start) == ".")) return fail(i);
    return RealConversion{0, 0};
  }
  long expValue = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negExp = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
    size_t expStart = i;
    while (i < n && isDigit(text[i])) {
      if (expValue < 100000) expValue = expValue * 10 + (text[i] - '0');
      ++i;
    }
    if (i == expStart) return fail(i);
    if (expValue > (ext ? 4998 : 63)) return fail(i - 1);
    if (negExp) expValue = -expValue;
  }
  if (i < n) return fail(i);
  std::string number(text.substr(start));
  if (ext) {
    long double v = Extended::fromDecimal(number).value();
    if (!std::isfinite(v)) return fail(n - 1);
    return RealConversion{v, 0};
  }
  // A value beyond the 6-byte range does not fit.
  long double approx = std::strtold(number.c_str(), nullptr);
  if (!std::isfinite(approx) || std::fabs(approx) > Real48::max().toLongDouble() * (1 + 1e-12L)) return fail(n - 1);
  std::optional<Real48> r = checkedFromDecimal(number);
  if (!r) return fail(n - 1);
  return RealConversion{r->toLongDouble(), 0};
}

IntConversion convertInteger(std::string_view text) {
  auto fail = [](size_t i) { return IntConversion{0, static_cast<int>(i) + 1}; };
  size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return fail(i);
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
  bool hex = i < n && text[i] == '$';
  if (hex) ++i;
  size_t digitsStart = i;
  int64_t v = 0;
  while (i < n) {
    char c = text[i];
    int dv;
    if (isDigit(c))
      dv = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      dv = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      dv = c - 'A' + 10;
    else
      break;
    v = v * (hex ? 16 : 10) + dv;
    if (v > (negative ? 2147483648LL : 2147483647LL)) return fail(i);
    ++i;
  }
  if (i == digitsStart || i < n) return fail(i);
  return IntConversion{static_cast<int32_t>(negative ? -v : v), 0};
}

std::optional<float> parsePromptNumber(std::string_view line) {
  size_t i = 0, n = line.size();
  while (i < n && line[i] == ' ') ++i;
  size_t end = n;
  while (end > i && line[end - 1] == ' ') --end;
  if (i == end) return 0.0f;
  std::string s;
  size_t j = i;
  if (line[j] == '+' || line[j] == '-') s += line[j++];
  size_t digits = 0;
  while (j < end && isDigit(line[j])) s += line[j++], ++digits;
  if (j < end && line[j] == '.') {
    s += line[j++];
    while (j < end && isDigit(line[j])) s += line[j++], ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (j < end && (line[j] == 'E' || line[j] == 'e' || line[j] == 'D' || line[j] == 'd')) {
    s += 'E';
    ++j;
    if (j < end && (line[j] == '+' || line[j] == '-')) s += line[j++];
    size_t expDigits = 0;
    while (j < end && isDigit(line[j])) s += line[j++], ++expDigits;
    if (expDigits == 0) s += '0';
  }
  if (j != end) return std::nullopt;
  errno = 0;
  float v = std::strtof(s.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;  // overflow: asked again
  return v;
}

std::optional<std::string> parsePromptString(std::string_view line) {
  size_t i = 0, n = line.size();
  while (i < n && line[i] == ' ') ++i;
  std::string item;
  if (i < n && line[i] == '"') {
    size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) {
      item = std::string(line.substr(i + 1));
      return item;
    }
    item = std::string(line.substr(i + 1, close - i - 1));
    size_t k = close + 1;
    while (k < n && line[k] == ' ') ++k;
    if (k != n) return std::nullopt;
    return item;
  }
  size_t comma = line.find(',', i);
  if (comma != std::string_view::npos) return std::nullopt;
  item = std::string(line.substr(i));
  while (!item.empty() && item.back() == ' ') item.pop_back();
  return item;
}

}  // namespace numeric
