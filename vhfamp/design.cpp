#include "vhfamp/design.hpp"

#include "numeric/checked.hpp"

namespace vhfamp {

using numeric::Checked;
using numeric::operator""_r;

Real48 twoPi() { return 6.283185307176609_r; }

bool wholeNumber(Real48 v, int32_t& out) {
  // Both bounds are exact 6-byte values; round() itself would stop with 207.
  if (!(v > -2147483648.5_r && v < 2147483647.5_r)) return false;
  out = numeric::round(v);
  return true;
}

MatchingResult matchingComponents(const MatchingInputs& in) {
  MatchingResult r;
  Reactances& x = r.x;
  auto fail = [&r](NoDesign why, Component c = kComponents) {
    r.failure = why;
    r.component = c;
    return r;
  };
  // Every divisor and root argument is checked below; a step beyond the
  // 6-byte range leaves no design, and nothing of it is kept.
  auto outOfRange = [] {
    MatchingResult none;
    none.failure = NoDesign::OutOfRange;
    return none;
  };
  // Keeps a step's value; false when the step has none.
  auto keep = [](Checked v, Real48& into) {
    into = v.value();
    return v.ok();
  };
  const Checked Rul = in.Rul, Rb = in.Rb, Riz = in.Riz, Vcc = in.Vcc, Po = in.Po, F = in.F, Cout = in.Cout, Q = in.Q;

  if (!keep((twoPi() * F) * 1000000_r, x.w)) return outOfRange();
  if (x.w == 0_r) return fail(NoDesign::ZeroF);
  if (x.w < 0_r) return fail(NoDesign::NegativeF);

  Real48 twoPo;
  if (!keep(2_r * Po, twoPo)) return outOfRange();
  if (twoPo == 0_r) return fail(NoDesign::ZeroPo);
  if (!keep((Vcc * Vcc) / twoPo, x.Rc)) return outOfRange();

  if (!keep(Q * x.Rc, x.XC3)) return outOfRange();

  Real48 rizLessRc;
  if (!keep(Riz - x.Rc, rizLessRc)) return outOfRange();
  if (rizLessRc <= 0_r) return fail(NoDesign::RizNotAboveRc);
  Real48 ratio;
  if (!keep(Checked(x.Rc) / rizLessRc, ratio)) return outOfRange();
  if (ratio < 0_r) return fail(NoDesign::NegativePo);
  if (!keep(sqrt(Checked(ratio)) * Riz, x.XC4)) return outOfRange();

  if (x.XC4 == 0_r) return fail(NoDesign::InfiniteComponent, C4);
  if (!keep((x.Rc * Riz) / x.XC4 + x.XC3, x.XL4)) return outOfRange();

  Real48 wCout;
  if (!keep(x.w * Cout, wCout)) return outOfRange();
  if (wCout == 0_r) return fail(NoDesign::ZeroCout);
  if (!keep(Checked(1000000000000_r) / wCout, x.XL3)) return outOfRange();

  if (!keep(Q * Rb, x.XL1)) return outOfRange();

  if (!keep((Q * Q + 1_r) * Rb, x.Rv)) return outOfRange();

  if (in.Rul == 0_r) return fail(NoDesign::ZeroRul);
  Real48 kSquared;
  if (!keep(x.Rv / Rul - 1_r, kSquared)) return outOfRange();
  if (kSquared < 0_r) return fail(NoDesign::RvBelowRul);
  if (!keep(sqrt(Checked(kSquared)), x.k)) return outOfRange();

  if (!keep(x.k * Rul, x.XC1)) return outOfRange();

  Real48 qLessK;
  if (!keep(Q - x.k, qLessK)) return outOfRange();
  if (qLessK == 0_r) return fail(NoDesign::QEqualsK);
  if (!keep(Checked(x.Rv) / qLessK, x.XC2)) return outOfRange();

  const std::array<Real48, 4> capacitive{x.XC1, x.XC2, x.XC3, x.XC4};
  for (int c = C1; c <= C4; ++c) {
    Real48 wX;
    if (!keep(x.w * Checked(capacitive[c]), wX)) return outOfRange();
    if (wX == 0_r) return fail(NoDesign::InfiniteComponent, static_cast<Component>(c));
    if (!keep(Checked(1000000000000_r) / wX, r.value[c])) return outOfRange();
  }
  if (!keep((Checked(x.XL1) * 1000000000_r) / x.w, r.value[L1])) return outOfRange();
  if (!keep((Checked(x.XL3) * 1000000000_r) / x.w, r.value[L3])) return outOfRange();
  if (!keep((Checked(x.XL4) * 1000000000_r) / x.w, r.value[L4])) return outOfRange();

  // A value no component can have is no design, whatever its digits.
  for (int c = C1; c < kComponents; ++c) {
    if (!wholeNumber(r.value[c], r.shown[c])) return fail(NoDesign::ComponentTooLarge, static_cast<Component>(c));
    if (r.value[c] < 0_r) return fail(NoDesign::NegativeComponent, static_cast<Component>(c));
    r.small[c] = r.shown[c] == 0;
  }
  return r;
}

verdict::Status MatchingResult::status() const {
  switch (failure) {
    case NoDesign::None: return verdict::Status::Made;
    case NoDesign::InfiniteComponent:
    case NoDesign::ComponentTooLarge:
    case NoDesign::NegativeComponent: return verdict::Status::NotRealizable;
    default: return verdict::Status::NoSolution;
  }
}

}  // namespace vhfamp
