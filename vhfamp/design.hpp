// The matching components of a single-transistor VHF power amplifier stage:
// the input network C1, C2, L1 (Rul to the base resistance Rb), the coil L3
// that resonates the output capacitance Cout, and the output network L4, C3,
// C4 (the collector resistance Rc to Riz). Every step is one 6-byte operation.
#pragma once

#include <array>
#include <cstdint>

#include "numeric/real48.hpp"
#include "verdict/verdict.hpp"

namespace vhfamp {

using numeric::Real48;

// Resistances in ohms, Vcc in V, Po in W, F in MHz, Cout in pF, Q plain.
struct MatchingInputs {
  Real48 Rul, Rb, Riz, Vcc, Po, F, Cout, Q;
};

// The intermediate quantities: w in rad/s, resistances and reactances in
// ohms, k plain.
struct Reactances {
  Real48 w, Rc, XC3, XC4, XL4, XL3, XL1, Rv, k, XC1, XC2;
};

// The seven result rows, in the order they are shown.
enum Component { C1, C2, C3, C4, L1, L3, L4, kComponents };

// Why the entered values admit no design; the first reason met, step by step.
enum class NoDesign {
  None,
  ZeroF,              // w = 0: nothing can be divided by it
  NegativeF,          // w < 0: every component comes out negative
  ZeroPo,             // Rc = Vcc^2 / (2 Po)
  RizNotAboveRc,      // sqrt(Rc / (Riz - Rc)) needs Riz > Rc
  NegativePo,         // Riz > Rc > 0 fails only for a negative Rc
  ZeroCout,           // XL3 = 1e12 / (w Cout)
  ZeroRul,            // Rv / Rul
  RvBelowRul,         // k = sqrt(Rv / Rul - 1) needs Rv / Rul >= 1
  QEqualsK,           // XC2 = Rv / (Q - k)
  InfiniteComponent,  // a capacitor whose reactance is 0 (see `component`)
  ComponentTooLarge,  // a rounded value outside the signed 32-bit range
  NegativeComponent,  // a component below zero (C2 for Q below k, a negative entry)
  OutOfRange,         // a step beyond the 6-byte range
};

struct MatchingResult {
  NoDesign failure = NoDesign::None;
  Component component = kComponents;  // the row a failure of one component concerns
  Reactances x;
  std::array<Real48, kComponents> value{};   // pF and nH, before rounding
  std::array<int32_t, kComponents> shown{};  // rounded to whole numbers
  // Components below 0.5 pF or 0.5 nH, shown as 0: a gimmick capacitor or a
  // short link can still be built, so the design stands with a warning.
  std::array<bool, kComponents> small{};
  bool ok() const { return failure == NoDesign::None; }
  verdict::Status status() const;
};

// 2 pi as the 6-byte value nearest to it.
Real48 twoPi();

// A value rounded to a whole number, halves away from zero; false when the
// result does not fit a signed 32-bit integer.
bool wholeNumber(Real48 v, int32_t& out);

MatchingResult matchingComponents(const MatchingInputs& in);

}  // namespace vhfamp
