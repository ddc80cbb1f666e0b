#include "pimatch/guarded.hpp"

#include <cmath>

namespace pimatch {

namespace {

// Whether the exact result (nearly: the double of it) lies within the 6-byte
// range; a value at or below the largest 6-byte value cannot round past it.
bool fits(double nearlyExact) {
  return std::isfinite(nearlyExact) && std::fabs(nearlyExact) <= console::Real48::max().toDouble();
}

}  // namespace

Guarded operator+(Guarded a, Guarded b) {
  if (!a.ok_ || !b.ok_ || !fits(a.v_.toDouble() + b.v_.toDouble())) return Guarded::none();
  return a.v_ + b.v_;
}

Guarded operator-(Guarded a, Guarded b) {
  if (!a.ok_ || !b.ok_ || !fits(a.v_.toDouble() - b.v_.toDouble())) return Guarded::none();
  return a.v_ - b.v_;
}

Guarded operator*(Guarded a, Guarded b) {
  if (!a.ok_ || !b.ok_ || !fits(a.v_.toDouble() * b.v_.toDouble())) return Guarded::none();
  return a.v_ * b.v_;
}

Guarded operator/(Guarded a, Guarded b) {
  if (!a.ok_ || !b.ok_ || b.v_ == 0 || !fits(a.v_.toDouble() / b.v_.toDouble())) return Guarded::none();
  return a.v_ / b.v_;
}

Guarded operator-(Guarded a) {
  if (!a.ok_) return a;
  return -a.v_;
}

Guarded sqrt(Guarded a) {
  if (!a.ok_ || a.v_ < 0) return Guarded::none();
  return sqrt(a.v_);
}

Guarded abs(Guarded a) {
  if (!a.ok_) return a;
  return abs(a.v_);
}

}  // namespace pimatch
