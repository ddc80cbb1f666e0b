// A 6-byte real that remembers when its arithmetic could not be carried out
// (an overflow, a division by zero, a root of a negative number). Each
// operation is checked before it is done and then done exactly as the plain
// 6-byte operation, so a value that exists has the same digits.
#pragma once

#include "numeric/real48.hpp"

namespace pimatch {

class Guarded {
 public:
  Guarded() = default;
  Guarded(console::Real48 v) : ok_(true), v_(v) {}  // NOLINT: reads like the formula
  Guarded(int v) : ok_(true), v_(v) {}              // NOLINT
  static Guarded none() { return Guarded(); }

  bool ok() const { return ok_; }
  console::Real48 value() const { return v_; }

  friend Guarded operator+(Guarded a, Guarded b);
  friend Guarded operator-(Guarded a, Guarded b);
  friend Guarded operator*(Guarded a, Guarded b);
  friend Guarded operator/(Guarded a, Guarded b);
  friend Guarded operator-(Guarded a);
  friend Guarded sqrt(Guarded a);
  friend Guarded abs(Guarded a);
  friend Guarded sqr(Guarded a) { return a * a; }

 private:
  bool ok_ = false;
  console::Real48 v_;
};

}  // namespace pimatch
