// The 80-bit extended real of the x87 (a 64-bit significand, a 15-bit
// exponent) in software: every operation rounds its exact result once, to
// nearest with ties to even, with gradual underflow and infinity beyond the
// largest value, as the x87 does. The extended number build computes with it,
// so its digits are the same on machines without such a type.
//
// The value is held as a long double: the x87 type itself on x86, and on
// machines whose long double is the 128-bit quad, a type that holds every
// extended value exactly.
#pragma once

#include <string_view>

#include "numeric/real48.hpp"

namespace numeric {

class Extended {
 public:
  constexpr Extended() = default;
  Extended(int v);     // NOLINT(google-explicit-constructor): reads like the formula
  Extended(Real48 v);  // NOLINT(google-explicit-constructor): exact
  // This machine's long double rounded to extended (exact on the x87).
  explicit Extended(long double v);

  // The extended value nearest to a decimal text such as "50.8"; infinity
  // beyond the range. No text check: 0 for anything that is not a number.
  static Extended fromDecimal(std::string_view text);

  long double value() const { return v_; }
  bool finite() const;

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  friend Extended operator-(Extended a) { return exact(-a.v_); }

  friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
  friend bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
  friend bool operator>(Extended a, Extended b) { return a.v_ > b.v_; }
  friend bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }

  // Square root; NaN for a negative argument, as the x87 gives.
  friend Extended sqrt(Extended a);

 private:
  static Extended exact(long double v) {
    Extended r;
    r.v_ = v;
    return r;
  }
  long double v_ = 0;
};

// An extended literal from its decimal spelling: 50.8_x is the extended value
// nearest to 50.8, as the compiler of an x87 machine gives for 50.8L.
Extended operator""_x(const char* text);

}  // namespace numeric
