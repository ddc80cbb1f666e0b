#include "numeric/extended.hpp"

#include <cfloat>
#include <cmath>
#include <limits>

#include "numeric/binary_round.hpp"
#include "numeric/exact_decimal.hpp"

namespace numeric {

namespace {

constexpr int kBits = 64;        // significand bits, the leading one included
constexpr int kMinLsb = -16445;  // last bit of the smallest subnormal
constexpr int kMaxTop = 16383;   // top bit of the largest finite value

struct Parts {
  bool negative;
  uint64_t m;  // the significand, top bit at 63 (or lower for a subnormal)
  int e;       // value = m * 2^e
};

// Exact: an extended value has at most 64 significant bits.
Parts split(long double v) {
  int ex;
  long double f = std::frexp(std::fabs(v), &ex);
  return {std::signbit(v), static_cast<uint64_t>(std::ldexp(f, kBits)), ex - kBits};
}

long double build(bool negative, u128 mag, int e, bool sticky) {
  if (mag == 0) return negative ? -0.0L : 0.0L;
  uint64_t m = roundSignificand(mag, e, sticky, kBits, kMinLsb);
  long double v;
  if (m == 0)
    v = 0;
  else if (e + bitLength(m) - 1 > kMaxTop)
    v = std::numeric_limits<long double>::infinity();
  else
    v = std::ldexp(static_cast<long double>(m), e);
  return negative ? -v : v;
}

// Zeros, infinities and NaNs give exact results (or NaN) by the native rules.
bool special(long double a, long double b) { return a == 0 || b == 0 || !std::isfinite(a) || !std::isfinite(b); }

}  // namespace

Extended::Extended(int v) : v_(v) {}
Extended::Extended(Real48 v) : v_(v.toLongDouble()) {}

Extended::Extended(long double v) : v_(v) {
  if (v == 0 || !std::isfinite(v)) return;
  int ex;
  long double f = std::frexp(std::fabs(v), &ex);
  v_ = build(std::signbit(v), static_cast<u128>(std::ldexp(f, LDBL_MANT_DIG)), ex - LDBL_MANT_DIG, false);
}

bool Extended::finite() const { return std::isfinite(v_); }

Extended Extended::fromDecimal(std::string_view text) {
  BinaryValue b = decimalToBinary(text);
  return exact(build(b.negative, b.mag, b.e, b.sticky));
}

Extended operator+(Extended a, Extended b) {
  if (special(a.v_, b.v_)) return Extended::exact(a.v_ + b.v_);
  Parts x = split(a.v_), y = split(b.v_);
  Sum sum = addSignificands(x.negative, x.m, x.e, y.negative, y.m, y.e);
  return Extended::exact(sum.zero ? 0.0L : build(sum.negative, sum.mag, sum.e, sum.sticky));
}

Extended operator-(Extended a, Extended b) { return a + (-b); }

Extended operator*(Extended a, Extended b) {
  if (special(a.v_, b.v_)) return Extended::exact(a.v_ * b.v_);
  Parts x = split(a.v_), y = split(b.v_);
  return Extended::exact(build(x.negative != y.negative, u128(x.m) * y.m, x.e + y.e, false));
}

Extended operator/(Extended a, Extended b) {
  if (special(a.v_, b.v_)) return Extended::exact(a.v_ / b.v_);
  Parts x = split(a.v_), y = split(b.v_);
  // 95 quotient bits in two steps of long division, the remainder as sticky.
  u128 num = u128(x.m) << 63;
  u128 high = num / y.m, rest = num % y.m;
  u128 low = (rest << 32) / y.m;
  bool sticky = (rest << 32) % y.m != 0;
  return Extended::exact(build(x.negative != y.negative, (high << 32) | low, x.e - y.e - 95, sticky));
}

Extended sqrt(Extended a) {
  long double v = a.v_;
  if (v < 0) return Extended::exact(std::numeric_limits<long double>::quiet_NaN());
  if (v == 0 || !std::isfinite(v)) return a;
  Parts x = split(v);
  u128 m = x.m;
  int e = x.e;
  if (e & 1) {
    m <<= 1;
    --e;
  }
  // Digit by digit, two radicand bits a step, over m followed by 70 zero
  // bits: a root of at least 67 bits, the remainder as sticky.
  constexpr int kZeros = 70;
  int pairs = (bitLength(m) + kZeros + 1) / 2;
  u128 root = 0, rem = 0;
  for (int j = pairs - 1; j >= 0; --j) {
    int at = 2 * j - kZeros;  // the radicand bit pair's position in m
    unsigned pair = at >= 0 ? static_cast<unsigned>((m >> at) & 3) : 0;
    rem = (rem << 2) | pair;
    u128 trial = (root << 2) | 1;
    if (rem >= trial) {
      rem -= trial;
      root = (root << 1) | 1;
    } else {
      root <<= 1;
    }
  }
  return Extended::exact(build(false, root, (e - kZeros) / 2, rem != 0));
}

Extended operator""_x(const char* text) { return Extended::fromDecimal(text); }

}  // namespace numeric
