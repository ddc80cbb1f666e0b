#include "vhfamp/design.hpp"

#include "console/halt.hpp"

namespace vhfamp {

using console::operator""_r;

Real48 TwoPi() { return 6.283185307176609_r; }

bool WholeNumber(Real48 v, int32_t& out) {
  // Both bounds are exact 6-byte values; round() itself would stop with 207.
  if (!(v > -2147483648.5_r && v < 2147483647.5_r)) return false;
  out = console::round(v);
  return true;
}

namespace {

MatchingResult Compute(const MatchingInputs& in) {
  MatchingResult r;
  Reactances& x = r.x;
  auto fail = [&r](NoDesign why, Component c = kComponents) {
    r.failure = why;
    r.component = c;
    return r;
  };

  x.w = (TwoPi() * in.F) * 1000000_r;
  if (x.w == 0_r) return fail(NoDesign::ZeroF);

  Real48 twoPo = 2_r * in.Po;
  if (twoPo == 0_r) return fail(NoDesign::ZeroPo);
  x.Rc = (in.Vcc * in.Vcc) / twoPo;

  x.XC3 = in.Q * x.Rc;

  Real48 rizLessRc = in.Riz - x.Rc;
  if (rizLessRc <= 0_r) return fail(NoDesign::RizNotAboveRc);
  Real48 ratio = x.Rc / rizLessRc;
  if (ratio < 0_r) return fail(NoDesign::NegativePo);
  x.XC4 = console::sqrt(ratio) * in.Riz;

  if (x.XC4 == 0_r) return fail(NoDesign::InfiniteComponent, C4);
  x.XL4 = (x.Rc * in.Riz) / x.XC4 + x.XC3;

  Real48 wCout = x.w * in.Cout;
  if (wCout == 0_r) return fail(NoDesign::ZeroCout);
  x.XL3 = 1000000000000_r / wCout;

  x.XL1 = in.Q * in.Rb;

  x.Rv = (in.Q * in.Q + 1_r) * in.Rb;

  if (in.Rul == 0_r) return fail(NoDesign::ZeroRul);
  Real48 kSquared = x.Rv / in.Rul - 1_r;
  if (kSquared < 0_r) return fail(NoDesign::RvBelowRul);
  x.k = console::sqrt(kSquared);

  x.XC1 = x.k * in.Rul;

  Real48 qLessK = in.Q - x.k;
  if (qLessK == 0_r) return fail(NoDesign::QEqualsK);
  x.XC2 = x.Rv / qLessK;

  const std::array<Real48, 4> capacitive{x.XC1, x.XC2, x.XC3, x.XC4};
  for (int c = C1; c <= C4; ++c) {
    Real48 wX = x.w * capacitive[c];
    if (wX == 0_r) return fail(NoDesign::InfiniteComponent, static_cast<Component>(c));
    r.value[c] = 1000000000000_r / wX;
  }
  r.value[L1] = (x.XL1 * 1000000000_r) / x.w;
  r.value[L3] = (x.XL3 * 1000000000_r) / x.w;
  r.value[L4] = (x.XL4 * 1000000000_r) / x.w;

  for (int c = C1; c < kComponents; ++c) {
    if (!WholeNumber(r.value[c], r.shown[c])) return fail(NoDesign::ComponentTooLarge, static_cast<Component>(c));
  }
  return r;
}

}  // namespace

MatchingResult MatchingComponents(const MatchingInputs& in) {
  try {
    return Compute(in);
  } catch (const console::RuntimeError&) {
    // Every divisor and root argument is checked above; what the 6-byte type
    // still refuses is a step beyond its range (overflow).
    MatchingResult r;
    r.failure = NoDesign::OutOfRange;
    return r;
  }
}

}  // namespace vhfamp
