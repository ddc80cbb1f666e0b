#include "numeric/elementary.hpp"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace numeric {

namespace {

// IEEE binary128: the machine's long double where it is that type, else
// the compiler's __float128 (basic operations only, no library).
#if LDBL_MANT_DIG == 113
typedef long double Quad;
#else
__extension__ typedef __float128 Quad;
#endif
static_assert(sizeof(Quad) == 16, "binary128");

// The exact binary value of a finite quad, times 2^scale.
BinaryValue bitsOf(Quad q, int scale = 0) {
  u128 bits;
  std::memcpy(&bits, &q, sizeof bits);
  BinaryValue v;
  v.negative = (bits >> 127) != 0;
  int biased = static_cast<int>((bits >> 112) & 0x7fff);
  u128 frac = bits & ((u128(1) << 112) - 1);
  if (biased == 0) {
    v.mag = frac;
    v.e = -16382 - 112 + scale;
  } else {
    v.mag = frac | (u128(1) << 112);
    v.e = biased - 16383 - 112 + scale;
  }
  return v;
}

Quad abs(Quad q) { return q < 0 ? -q : q; }

constexpr Quad kTiny = static_cast<Quad>(1) / static_cast<Quad>(1ull << 60) / static_cast<Quad>(1ull << 60);  // 2^-120

// atanh(z) = z + z^3/3 + z^5/5 + ... for |z| well below 1.
Quad atanhSeries(Quad z) {
  Quad z2 = z * z, power = z, sum = z;
  for (int n = 3; abs(power) > kTiny * abs(sum); n += 2) {
    power *= z2;
    sum += power / n;
  }
  return sum;
}

// atan(u) = u - u^3/3 + u^5/5 - ... for |u| <= tan(pi/8).
Quad atanSeries(Quad u) {
  Quad u2 = u * u, power = u, sum = u;
  for (int n = 3; abs(power) > kTiny * abs(sum); n += 2) {
    power *= -u2;
    sum += power / n;
  }
  return sum;
}

Quad ln2() {
  static const Quad v = 2 * atanhSeries(static_cast<Quad>(1) / 3);
  return v;
}

Quad quarterPi() {
  // Machin: pi/4 = 4 atan(1/5) - atan(1/239)
  static const Quad v = 4 * atanSeries(static_cast<Quad>(1) / 5) - atanSeries(static_cast<Quad>(1) / 239);
  return v;
}

// The bits of 2/pi after the binary point, 24 at a time.
constexpr uint32_t kTwoOverPi[] = {
    0xA2F983, 0x6E4E44, 0x1529FC, 0x2757D1, 0xF534DD, 0xC0DB62, 0x95993C, 0x439041, 0xFE5163, 0xABDEBB,
    0xC561B7, 0x246E3A, 0x424DD2, 0xE00649, 0x2EEA09, 0xD1921C, 0xFE1DEB, 0x1CB129, 0xA73EE8, 0x8235F5,
    0x2EBB44, 0x84E99C, 0x7026B4, 0x5F7E41, 0x3991D6, 0x398353, 0x39F49C, 0x845F8B, 0xBDF928, 0x3B1FF8,
};

bool twoOverPiBit(int i) {  // bit i after the point, i >= 1
  int word = (i - 1) / 24, bit = 23 - (i - 1) % 24;
  return word < static_cast<int>(sizeof kTwoOverPi / sizeof kTwoOverPi[0]) && ((kTwoOverPi[word] >> bit) & 1) != 0;
}

// |x| = k * pi/2 + r with |r| <= pi/4 (about): k mod 4 and r, from exact
// bits of 2/pi, however large x is.
Quad reduce(double x, int& quadrant) {
  double a = std::fabs(x);
  if (a <= 0.78) {
    quadrant = 0;
    return a;
  }
  int ex;
  double f = std::frexp(a, &ex);
  auto m = static_cast<uint64_t>(std::ldexp(f, 53));  // a = m * 2^(ex - 53)
  int e = ex - 53;
  // a * 2/pi = sum over bits i of m * 2^(e - i). Bits with e - i >= 2 add
  // multiples of 4: skip them. Keep 2 bits above the point and 180 below.
  constexpr int kBelow = 180;
  int first = e - 1 > 1 ? e - 1 : 1;
  // acc holds the sum scaled by 2^kBelow, modulo 2^(kBelow + 2), in 64-bit words.
  constexpr int kWords = (kBelow + 2 + 63) / 64 + 1;
  uint64_t acc[kWords] = {};
  for (int i = first; i <= e + kBelow + 64; ++i) {
    if (!twoOverPiBit(i)) continue;
    int shift = e - i + kBelow;  // m * 2^shift into acc
    if (shift <= -64) continue;
    u128 part = shift >= 0 ? u128(m) : u128(m >> -shift);
    int s = shift > 0 ? shift : 0;
    int word = s / 64, bit = s % 64;
    u128 carry = 0;
    u128 add = part << bit;  // at most 117 bits
    for (int w = word; w < kWords; ++w) {
      u128 low = (w == word) ? (add & 0xffffffffffffffffull) : (w == word + 1 ? (add >> 64) : 0);
      u128 t = u128(acc[w]) + low + carry;
      acc[w] = static_cast<uint64_t>(t);
      carry = t >> 64;
    }
  }
  // The integer part's two bits: the quadrant; the fraction's top 128 bits.
  auto bitAt = [&](int pos) { return (acc[pos / 64] >> (pos % 64)) & 1; };
  quadrant = static_cast<int>(bitAt(kBelow) | (bitAt(kBelow + 1) << 1));
  u128 frac = 0;
  for (int pos = kBelow - 1; pos >= kBelow - 128; --pos) frac = (frac << 1) | bitAt(pos);
  // r = frac / 2^128 * pi/2; above a half, the next quadrant less the rest.
  bool upper = (frac >> 127) != 0;
  if (upper) {
    frac = ~frac + 1;  // 2^128 - frac
    quadrant = (quadrant + 1) & 3;
  }
  Quad hi = static_cast<Quad>(static_cast<uint64_t>(frac >> 64));
  Quad lo = static_cast<Quad>(static_cast<uint64_t>(frac));
  Quad scaled = (hi * static_cast<Quad>(18446744073709551616.0) + lo) / static_cast<Quad>(18446744073709551616.0) /
                static_cast<Quad>(18446744073709551616.0);
  Quad r = scaled * (2 * quarterPi());
  return upper ? -r : r;
}

Quad sinSeries(Quad r) {  // |r| <= pi/4
  Quad r2 = r * r, term = r, sum = r;
  for (int n = 2; abs(term) > kTiny * abs(sum); n += 2) {
    term *= -r2 / (n * (n + 1));
    sum += term;
  }
  return sum;
}

Quad cosSeries(Quad r) {
  Quad r2 = r * r, term = 1, sum = 1;
  for (int n = 1; abs(term) > kTiny; n += 2) {
    term *= -r2 / (n * (n + 1));
    sum += term;
  }
  return sum;
}

Quad sinOrCos(double x, bool cosine) {
  int quadrant;
  Quad r = reduce(x, quadrant);
  if (cosine) quadrant = (quadrant + 1) & 3;  // cos x = sin(x + pi/2), for |x|
  Quad v = (quadrant & 1) ? cosSeries(r) : sinSeries(r);
  if (quadrant & 2) v = -v;
  // sin is odd, cos even.
  return (!cosine && x < 0) ? -v : v;
}

}  // namespace

BinaryValue lnOf(double x) {
  int e;
  double m = std::frexp(x, &e);  // [0.5, 1)
  if (m < 0.70710678118654752) {
    m *= 2;
    --e;
  }
  Quad q = static_cast<Quad>(m);
  Quad v = 2 * atanhSeries((q - 1) / (q + 1)) + e * ln2();
  return bitsOf(v);
}

BinaryValue expOf(double x) {
  // x = k ln 2 + r, |r| <= ln 2 / 2; the 2^k goes into the exponent alone.
  int k = static_cast<int>(std::nearbyint(x / 0.69314718055994531));
  Quad r = static_cast<Quad>(x) - k * ln2();
  Quad term = 1, sum = 1;
  for (int n = 1; abs(term) > kTiny; ++n) {
    term *= r / n;
    sum += term;
  }
  return bitsOf(sum, k);
}

BinaryValue arctanOf(double x) {
  Quad t = static_cast<Quad>(std::fabs(x));
  bool invert = t > 1;
  if (invert) t = 1 / t;
  Quad v = t > static_cast<Quad>(0.41421356237309505) ? quarterPi() + atanSeries((t - 1) / (t + 1)) : atanSeries(t);
  if (invert) v = 2 * quarterPi() - v;
  return bitsOf(x < 0 ? -v : v);
}

BinaryValue sinOf(double x) { return bitsOf(sinOrCos(x, false)); }
BinaryValue cosOf(double x) { return bitsOf(sinOrCos(x, true)); }

}  // namespace numeric
