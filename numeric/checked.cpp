#include "numeric/checked.hpp"

#include <cmath>
#include <optional>

namespace numeric {

namespace {

Checked from(std::optional<Real48> v) { return v ? Checked(*v) : Checked::none(); }

CheckedExtended finite(Extended v) { return v.finite() ? CheckedExtended(v) : CheckedExtended(); }

}  // namespace

Checked operator+(Checked a, Checked b) { return a.ok_ && b.ok_ ? from(checkedAdd(a.v_, b.v_)) : Checked(); }
Checked operator-(Checked a, Checked b) { return a.ok_ && b.ok_ ? from(checkedSub(a.v_, b.v_)) : Checked(); }
Checked operator*(Checked a, Checked b) { return a.ok_ && b.ok_ ? from(checkedMul(a.v_, b.v_)) : Checked(); }
Checked operator/(Checked a, Checked b) { return a.ok_ && b.ok_ ? from(checkedDiv(a.v_, b.v_)) : Checked(); }
Checked operator-(Checked a) { return a.ok_ ? Checked(-a.v_) : a; }
Checked sqrt(Checked a) { return a.ok_ ? from(checkedSqrt(a.v_)) : a; }
Checked abs(Checked a) { return a.ok_ ? Checked(abs(a.v_)) : a; }

Checked CheckedExtended::store() const { return ok_ ? from(checkedStore(v_.value())) : Checked(); }

CheckedExtended operator+(CheckedExtended a, CheckedExtended b) {
  return a.ok_ && b.ok_ ? finite(a.v_ + b.v_) : CheckedExtended();
}
CheckedExtended operator-(CheckedExtended a, CheckedExtended b) {
  return a.ok_ && b.ok_ ? finite(a.v_ - b.v_) : CheckedExtended();
}
CheckedExtended operator*(CheckedExtended a, CheckedExtended b) {
  return a.ok_ && b.ok_ ? finite(a.v_ * b.v_) : CheckedExtended();
}
CheckedExtended operator/(CheckedExtended a, CheckedExtended b) {
  return a.ok_ && b.ok_ && b.v_ != 0 ? finite(a.v_ / b.v_) : CheckedExtended();
}
CheckedExtended sqrt(CheckedExtended a) { return a.ok_ && a.v_ >= 0 ? CheckedExtended(sqrt(a.v_)) : CheckedExtended(); }

}  // namespace numeric
