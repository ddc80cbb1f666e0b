#include "numeric/real48.hpp"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "numeric/binary_round.hpp"
#include "numeric/elementary.hpp"
#include "numeric/exact_decimal.hpp"
#include "numeric/runtime_error.hpp"

namespace numeric {

namespace {

constexpr int kBits = 40;      // significand bits, implicit one included
constexpr int kMinExp = -128;  // value = 1.f x 2^E, E in [kMinExp, kMaxExp]
constexpr int kMaxExp = 126;

// Rounds sign * (mag + a sticky fraction below it) * 2^e to 6 bytes; none
// when the result lies beyond the 6-byte range.
std::optional<double> roundToReal48(bool negative, u128 mag, int e, bool sticky) {
  // A 6-byte zero has no sign: the exponent byte 0 alone makes it zero.
  if (mag == 0) return 0.0;
  uint64_t m = roundSignificand(mag, e, sticky, kBits, std::numeric_limits<int>::min());
  int top = e + bitLength(m) - 1;
  if (top > kMaxExp) return std::nullopt;
  if (top < kMinExp) return 0.0;
  double v = std::ldexp(static_cast<double>(m), e);
  return negative ? -v : v;
}

struct Parts {
  bool negative;
  uint64_t m;  // 0, or a significand with its top bit at kBits - 1
  int e;       // value = m * 2^e
};

Parts split(double v) {
  Parts p{std::signbit(v), 0, 0};
  if (v == 0) return p;
  int ex;
  double f = std::frexp(std::fabs(v), &ex);  // f in [0.5, 1)
  p.m = static_cast<uint64_t>(std::ldexp(f, kBits));
  p.e = ex - kBits;
  return p;
}

// The plain operations stop the program with 205 where the result overflows.
double orStop(std::optional<double> v) {
  if (!v) runtimeError(205);
  return *v;
}

std::optional<double> tryFromLongDouble(long double v) {
  if (!std::isfinite(v)) return std::nullopt;
  if (v == 0) return 0.0;
  // Every bit of the argument, whatever the width of this machine's long double.
  int ex;
  long double f = std::frexp(std::fabs(v), &ex);
  u128 m = static_cast<u128>(std::ldexp(f, LDBL_MANT_DIG));
  return roundToReal48(std::signbit(v), m, ex - LDBL_MANT_DIG, false);
}

double fromLongDouble(long double v) {
  if (std::isnan(v)) runtimeError(207);
  return orStop(tryFromLongDouble(v));
}

u128 isqrt(u128 n, bool& exact) {
  u128 r = 0;
  u128 bit = u128(1) << 126;
  while (bit > n) bit >>= 2;
  while (bit != 0) {
    if (n >= r + bit) {
      n -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
    bit >>= 2;
  }
  exact = n == 0;
  return r;
}

std::optional<Real48> orStop205(std::optional<Real48> v) {
  if (!v) runtimeError(205);
  return v;
}

}  // namespace

Real48::Real48(double v) : v_(fromLongDouble(v)) {}
Real48::Real48(long double v) : v_(fromLongDouble(v)) {}
Real48::Real48(int v) : v_(fromLongDouble(v)) {}
Real48::Real48(long v) : v_(fromLongDouble(static_cast<long double>(v))) {}

Real48 Real48::max() { return fromExact(std::ldexp(double((uint64_t(1) << kBits) - 1), kMaxExp - kBits + 1)); }
Real48 Real48::minPositive() { return fromExact(std::ldexp(1.0, kMinExp)); }

namespace {

// The exact value of a short decimal (at most 19 digits, a power of ten from
// 10^-20 to 10^19) as an integer or an integer quotient, rounded once (none
// beyond the 6-byte range); false for any other text, which the general path
// below takes.
bool fromShortDecimal(std::string_view text, std::optional<double>& out) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint64_t m = 0;
  int digits = 0, exp10 = 0;
  bool point = false, any = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    any = true;
    if (m == 0 && c == '0') {
      if (point) --exp10;
      continue;
    }
    if (++digits > 19) return false;
    m = m * 10 + static_cast<uint64_t>(c - '0');
    if (point) --exp10;
  }
  if (!any) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negExp = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negExp = text[i++] == '-';
    int e = 0;
    size_t start = i;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      if (e > 1000) return false;
      e = e * 10 + (text[i] - '0');
    }
    if (i == start) return false;
    exp10 += negExp ? -e : e;
  }
  if (i != text.size()) return false;
  if (m == 0) {
    out = 0.0;
    return true;
  }
  if (exp10 > 19 || exp10 < -20) return false;
  u128 pow = 1;
  for (int k = 0; k < (exp10 < 0 ? -exp10 : exp10); ++k) pow *= 10;
  if (exp10 >= 0) {
    out = roundToReal48(negative, u128(m) * pow, 0, false);
    return true;
  }
  // m / 10^-exp10 with at least 59 quotient bits and the remainder as sticky.
  const int shift = 127 - bitLength(m);
  const u128 num = u128(m) << shift;
  out = roundToReal48(negative, num / pow, -shift, num % pow != 0);
  return true;
}

}  // namespace

Real48 Real48::fromDecimal(std::string_view text) {
  std::optional<Real48> r = checkedFromDecimal(text);
  if (!r) runtimeError(205);
  return *r;
}

std::optional<Real48> checkedFromDecimal(std::string_view text) {
  if (std::optional<double> v; fromShortDecimal(text, v)) {
    if (!v) return std::nullopt;
    return Real48::fromExact(*v);
  }
  // Any other text from its exact binary value, so the decimal is rounded only once.
  BinaryValue b = decimalToBinary(text);
  std::optional<double> r = roundToReal48(b.negative, b.mag, b.e, b.sticky);
  if (!r) return std::nullopt;
  return Real48::fromExact(*r);
}

Real48 Real48::fromBinary(const BinaryValue& b) {
  return fromExact(orStop(roundToReal48(b.negative, b.mag, b.e, b.sticky)));
}

Real48 Real48::fromBytes(const uint8_t b[6]) {
  if (b[0] == 0) return fromExact(0.0);
  uint64_t frac = 0;
  for (int i = 5; i >= 1; --i) frac = (frac << 8) | b[i];
  bool negative = (frac >> 39) & 1;
  uint64_t m = (frac & ((uint64_t(1) << 39) - 1)) | (uint64_t(1) << 39);
  double v = std::ldexp(double(m), int(b[0]) - 129 - 39);
  return fromExact(negative ? -v : v);
}

void Real48::toBytes(uint8_t b[6]) const {
  std::memset(b, 0, 6);
  if (v_ == 0) return;
  Parts p = split(v_);
  b[0] = static_cast<uint8_t>(p.e + kBits - 1 + 129);
  uint64_t frac = (p.m & ((uint64_t(1) << 39) - 1)) | (uint64_t(p.negative) << 39);
  for (int i = 1; i <= 5; ++i) {
    b[i] = static_cast<uint8_t>(frac & 0xFF);
    frac >>= 8;
  }
}

std::optional<Real48> checkedAdd(Real48 a, Real48 b) {
  Parts x = split(a.v_), y = split(b.v_);
  if (x.m == 0 && y.m == 0) return Real48::fromExact(0.0);
  if (x.m == 0) return b;
  if (y.m == 0) return a;
  Sum sum = addSignificands(x.negative, x.m, x.e, y.negative, y.m, y.e);
  std::optional<double> r = sum.zero ? 0.0 : roundToReal48(sum.negative, sum.mag, sum.e, sum.sticky);
  if (!r) return std::nullopt;
  return Real48::fromExact(*r);
}

std::optional<Real48> checkedSub(Real48 a, Real48 b) { return checkedAdd(a, -b); }

std::optional<Real48> checkedMul(Real48 a, Real48 b) {
  Parts x = split(a.v_), y = split(b.v_);
  bool negative = x.negative != y.negative;
  if (x.m == 0 || y.m == 0) return Real48::fromExact(0.0);
  std::optional<double> r = roundToReal48(negative, u128(x.m) * y.m, x.e + y.e, false);
  if (!r) return std::nullopt;
  return Real48::fromExact(*r);
}

std::optional<Real48> checkedDiv(Real48 a, Real48 b) {
  Parts x = split(a.v_), y = split(b.v_);
  if (y.m == 0) return std::nullopt;
  bool negative = x.negative != y.negative;
  if (x.m == 0) return Real48::fromExact(0.0);
  u128 num = u128(x.m) << 87;
  u128 q = num / y.m;
  bool sticky = (num % y.m) != 0;
  std::optional<double> r = roundToReal48(negative, q, x.e - 87 - y.e, sticky);
  if (!r) return std::nullopt;
  return Real48::fromExact(*r);
}

std::optional<Real48> checkedSqrt(Real48 a) {
  if (a.v_ < 0) return std::nullopt;
  if (a.v_ == 0) return a;
  Parts x = split(a.v_);
  int shift = 86;  // 40 + 86 = 126 bits, an even exponent after the shift
  if (((x.e - shift) & 1) != 0) ++shift;
  bool exact;
  u128 r = isqrt(u128(x.m) << shift, exact);
  return Real48::fromExact(*roundToReal48(false, r, (x.e - shift) / 2, !exact));  // a root never overflows
}

std::optional<Real48> checkedStore(long double v) {
  std::optional<double> r = tryFromLongDouble(v);
  if (!r) return std::nullopt;
  return Real48::fromExact(*r);
}

Real48 operator+(Real48 a, Real48 b) { return *orStop205(checkedAdd(a, b)); }
Real48 operator-(Real48 a, Real48 b) { return a + (-b); }
Real48 operator*(Real48 a, Real48 b) { return *orStop205(checkedMul(a, b)); }

Real48 operator/(Real48 a, Real48 b) {
  if (b == 0) runtimeError(200);
  return *orStop205(checkedDiv(a, b));
}

Real48 sqrt(Real48 a) {
  if (a.v_ < 0) runtimeError(207);
  return *checkedSqrt(a);
}

Real48 abs(Real48 a) { return a < Real48() ? -a : a; }
Real48 sqr(Real48 a) { return a * a; }

// The library functions: from their binary128 value, rounded once.
Real48 ln(Real48 a) {
  if (a.toDouble() <= 0) runtimeError(207);
  return Real48::fromBinary(lnOf(a.toDouble()));
}
Real48 exp(Real48 a) {
  double x = a.toDouble();
  if (x > 12000) runtimeError(205);
  if (x < -12000) return Real48();
  return Real48::fromBinary(expOf(x));
}
Real48 arctan(Real48 a) { return Real48::fromBinary(arctanOf(a.toDouble())); }
Real48 sin(Real48 a) { return Real48::fromBinary(sinOf(a.toDouble())); }
Real48 cos(Real48 a) { return Real48::fromBinary(cosOf(a.toDouble())); }

int32_t round(Real48 a) {
  double r = std::round(a.toDouble());  // halves away from zero
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) runtimeError(207);
  return static_cast<int32_t>(r);
}

int32_t trunc(Real48 a) {
  double r = std::trunc(a.toDouble());
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) runtimeError(207);
  return static_cast<int32_t>(r);
}

Real48 intPart(Real48 a) { return Real48(std::trunc(a.toDouble())); }
Real48 fracPart(Real48 a) { return a - intPart(a); }

Real48 operator""_r(const char* text) {
  // A literal's text has static storage, so its address names it: formulas
  // evaluated many times (a batch of designs) convert each literal once.
  struct Slot {
    const char* text = nullptr;
    Real48 value;
  };
  static Slot cache[256];
  Slot& slot = cache[(reinterpret_cast<uintptr_t>(text) >> 3) & 255];
  if (slot.text != text) slot = {text, Real48::fromDecimal(text)};
  return slot.value;
}

}  // namespace numeric
