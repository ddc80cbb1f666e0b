// The 6-byte real of the Pascal-era programs: 1 sign bit, an 8-bit biased
// exponent and a 40-bit significand (1 implicit + 39 stored bits). Every
// operation gives the exact result rounded to nearest, ties to even; results
// below 2^-128 in magnitude become 0, results above the largest value stop
// the program with run-time error 205.
//
// The value is held as a double, which represents every 6-byte value exactly;
// the rounding itself is done on integers so that nothing is rounded twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace numeric {

struct BinaryValue;

class Real48 {
 public:
  constexpr Real48() = default;
  // Rounds the given value (exact binary value of the argument) to 6 bytes.
  Real48(double v);       // NOLINT(google-explicit-constructor): reads like the formula
  Real48(long double v);  // NOLINT(google-explicit-constructor)
  Real48(int v);          // NOLINT(google-explicit-constructor)
  Real48(long v);         // NOLINT(google-explicit-constructor)

  // The 6-byte value nearest to a decimal text such as "6.28318530718"
  // (correctly rounded; no text check: use the console's conversion for input).
  static Real48 fromDecimal(std::string_view text);
  // The 6-byte value nearest to an exact binary value (numeric/exact_decimal.hpp);
  // run-time error 205 beyond the range.
  static Real48 fromBinary(const BinaryValue& b);
  // Rebuilds a value from its 6 stored bytes (little-endian, exponent byte first).
  static Real48 fromBytes(const uint8_t bytes[6]);
  void toBytes(uint8_t bytes[6]) const;

  double toDouble() const { return v_; }
  long double toLongDouble() const { return v_; }
  explicit operator double() const { return v_; }

  friend Real48 operator+(Real48 a, Real48 b);
  friend Real48 operator-(Real48 a, Real48 b);
  friend Real48 operator*(Real48 a, Real48 b);
  friend Real48 operator/(Real48 a, Real48 b);
  friend Real48 operator-(Real48 a) { return fromExact(a.v_ == 0 ? 0.0 : -a.v_); }
  Real48& operator+=(Real48 b) { return *this = *this + b; }
  Real48& operator-=(Real48 b) { return *this = *this - b; }
  Real48& operator*=(Real48 b) { return *this = *this * b; }
  Real48& operator/=(Real48 b) { return *this = *this / b; }

  friend bool operator==(Real48 a, Real48 b) { return a.v_ == b.v_; }
  friend bool operator!=(Real48 a, Real48 b) { return a.v_ != b.v_; }
  friend bool operator<(Real48 a, Real48 b) { return a.v_ < b.v_; }
  friend bool operator<=(Real48 a, Real48 b) { return a.v_ <= b.v_; }
  friend bool operator>(Real48 a, Real48 b) { return a.v_ > b.v_; }
  friend bool operator>=(Real48 a, Real48 b) { return a.v_ >= b.v_; }

  // The largest and smallest positive magnitudes.
  static Real48 max();
  static Real48 minPositive();

 private:
  static constexpr Real48 fromExact(double v) {
    Real48 r;
    r.v_ = v;
    return r;
  }
  friend Real48 sqrt(Real48 a);
  friend std::optional<Real48> checkedAdd(Real48 a, Real48 b);
  friend std::optional<Real48> checkedMul(Real48 a, Real48 b);
  friend std::optional<Real48> checkedDiv(Real48 a, Real48 b);
  friend std::optional<Real48> checkedSqrt(Real48 a);
  friend std::optional<Real48> checkedStore(long double v);
  friend std::optional<Real48> checkedFromDecimal(std::string_view text);
  friend class Real48Access;
  double v_ = 0.0;
};

// Square root, exactly rounded; a negative argument is run-time error 207.
Real48 sqrt(Real48 a);
Real48 abs(Real48 a);
Real48 sqr(Real48 a);
// The library functions of the 6-byte programs, computed in extended
// precision and rounded once. ln of a value <= 0 is run-time error 207.
Real48 ln(Real48 a);
Real48 exp(Real48 a);
Real48 arctan(Real48 a);
Real48 sin(Real48 a);
Real48 cos(Real48 a);
// Round (halves away from zero) and Trunc to a 32-bit integer; a value that
// does not fit is run-time error 207.
int32_t round(Real48 a);
int32_t trunc(Real48 a);
// Int and Frac: the whole part and the fraction, as reals.
Real48 intPart(Real48 a);
Real48 fracPart(Real48 a);

// The same operations without the run-time error stop: no value where the
// plain operation stops (overflow, division by zero, root of a negative
// number, a store of a value beyond the range or not a number).
std::optional<Real48> checkedAdd(Real48 a, Real48 b);
std::optional<Real48> checkedSub(Real48 a, Real48 b);
std::optional<Real48> checkedMul(Real48 a, Real48 b);
std::optional<Real48> checkedDiv(Real48 a, Real48 b);
std::optional<Real48> checkedSqrt(Real48 a);
std::optional<Real48> checkedStore(long double v);
std::optional<Real48> checkedFromDecimal(std::string_view text);

// A 6-byte literal taken from its decimal spelling: 0.55_r is the 6-byte
// value nearest to 0.55, not the value nearest to the double 0.55.
Real48 operator""_r(const char* text);

}  // namespace numeric
