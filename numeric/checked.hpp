// Arithmetic that reports "cannot be computed" as a value instead of
// stopping the program: a number, or none once a step would divide by zero,
// take the root of a negative number or leave the 6-byte range. A value that
// exists has the plain arithmetic's digits, and a step has none exactly
// where the plain operation would stop the program.
//   Checked          every step one 6-byte operation (the Real48 programs)
//   CheckedExtended  every step in 80-bit extended (numeric/extended.hpp),
//                    stored into 6 bytes where the formula keeps a quantity
//                    (the extended build)
#pragma once

#include "numeric/extended.hpp"
#include "numeric/real48.hpp"

namespace numeric {

class Checked {
 public:
  Checked() = default;                     // none
  Checked(Real48 v) : ok_(true), v_(v) {}  // NOLINT(google-explicit-constructor): reads like the formula
  Checked(int v) : ok_(true), v_(v) {}     // NOLINT(google-explicit-constructor)
  static Checked none() { return Checked(); }

  bool ok() const { return ok_; }
  Real48 value() const { return v_; }  // 0 when none

  friend Checked operator+(Checked a, Checked b);
  friend Checked operator-(Checked a, Checked b);
  friend Checked operator*(Checked a, Checked b);
  friend Checked operator/(Checked a, Checked b);
  friend Checked operator-(Checked a);
  friend Checked sqrt(Checked a);
  friend Checked abs(Checked a);
  friend Checked sqr(Checked a) { return a * a; }

 private:
  bool ok_ = false;
  Real48 v_;
};

class CheckedExtended {
 public:
  CheckedExtended() = default;                       // none
  CheckedExtended(Extended v) : ok_(true), v_(v) {}  // NOLINT(google-explicit-constructor)
  CheckedExtended(Real48 v) : ok_(true), v_(v) {}    // NOLINT(google-explicit-constructor)
  CheckedExtended(int v) : ok_(true), v_(v) {}       // NOLINT(google-explicit-constructor)
  // This machine's long double, rounded to extended (exact on the x87).
  CheckedExtended(long double v) : ok_(true), v_(Extended(v)) {}  // NOLINT(google-explicit-constructor)
  CheckedExtended(Checked v) : ok_(v.ok()), v_(v.value()) {}      // NOLINT(google-explicit-constructor)

  bool ok() const { return ok_; }
  long double value() const { return v_.value(); }  // 0 when none

  // The 6-byte store of the value: none beyond the 6-byte range.
  Checked store() const;

  friend CheckedExtended operator+(CheckedExtended a, CheckedExtended b);
  friend CheckedExtended operator-(CheckedExtended a, CheckedExtended b);
  friend CheckedExtended operator*(CheckedExtended a, CheckedExtended b);
  friend CheckedExtended operator/(CheckedExtended a, CheckedExtended b);
  friend CheckedExtended sqrt(CheckedExtended a);

 private:
  bool ok_ = false;
  Extended v_;
};

}  // namespace numeric
