// Rounding an exact binary value to a significand of a given width, once, to
// nearest with ties to even. Both software reals (the 6-byte real and the
// 80-bit extended) round this way, on integers, so that the digits do not
// depend on the machine's own floating point.
#pragma once

#include <cstdint>
#include <utility>

namespace numeric {

__extension__ typedef unsigned __int128 u128;

inline int bitLength(u128 x) {
  const uint64_t hi = static_cast<uint64_t>(x >> 64), lo = static_cast<uint64_t>(x);
  if (hi != 0) return 128 - __builtin_clzll(hi);
  return lo != 0 ? 64 - __builtin_clzll(lo) : 0;
}

// mag * 2^e, with sticky standing for a nonzero fraction below mag's last
// bit, rounded to at most `bits` significant bits whose last bit lies at
// 2^minLsb or above (gradual underflow). Returns the significand and sets e
// to the exponent of its last bit; the significand is 0 when the value
// rounds to zero. Callers keep at least bits + 2 bits in mag, or an exact mag.
inline uint64_t roundSignificand(u128 mag, int& e, bool sticky, int bits, int minLsb) {
  int len = bitLength(mag);
  int shift = len - bits;
  if (e + shift < minLsb) shift = minLsb - e;
  if (shift <= 0) return static_cast<uint64_t>(mag);  // exact, nothing to drop
  e += shift;
  if (shift > 128) return 0;  // far below half of the last place
  u128 half = u128(1) << (shift - 1);
  u128 rest = shift == 128 ? mag : mag & ((half << 1) - 1);
  u128 m = shift == 128 ? 0 : mag >> shift;
  bool up = rest > half || (rest == half && (sticky || (m & 1) != 0));
  if (up) {
    ++m;
    if (bitLength(m) > bits) {
      m >>= 1;
      ++e;
    }
  }
  return static_cast<uint64_t>(m);
}

// The sum of two nonzero binary values x = ±mx * 2^ex and y = ±my * 2^ey
// (significands of at most 64 bits) as one magnitude with a sticky fraction
// below it: exact where it can be, and always with 63 bits or more below the
// larger operand's last bit, which is as good as exact for rounding to 64 bits
// or fewer. zero: the exact sum is 0.
struct Sum {
  bool negative = false;
  u128 mag = 0;
  int e = 0;
  bool sticky = false;
  bool zero = false;
};

inline Sum addSignificands(bool nx, uint64_t mx, int ex, bool ny, uint64_t my, int ey) {
  if (ex < ey) {
    std::swap(nx, ny);
    std::swap(mx, my);
    std::swap(ex, ey);
  }
  int diff = ex - ey;
  u128 big, small;
  Sum s;
  if (diff <= 63) {
    big = u128(mx) << diff;
    small = my;
    s.e = ey;
  } else {
    // y's low bits fall below every place the result can keep: a sticky fraction.
    big = u128(mx) << 63;
    s.e = ex - 63;
    int drop = diff - 63;
    small = drop >= 64 ? 0 : my >> drop;
    s.sticky = drop >= 64 || (my & ((uint64_t(1) << drop) - 1)) != 0;
  }
  if (nx == ny) {
    s.negative = nx;
    s.mag = big + small;
  } else if (s.sticky) {
    // big - small - fraction = (big - small - 1) + (1 - fraction)
    s.negative = nx;
    s.mag = big - small - 1;
  } else if (big == small) {
    s.zero = true;
  } else if (big > small) {
    s.negative = nx;
    s.mag = big - small;
  } else {
    s.negative = ny;
    s.mag = small - big;
  }
  return s;
}

}  // namespace numeric
