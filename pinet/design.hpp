// Pi matching network: shunt C1 across the source, series L1, shunt C2 across
// the load, between source Rs and load RL (ohms) for a loaded Q. Reactances
// in ohms, frequency in MHz as entered, components in farads and henries.
// Every step is a 6-byte real operation, in the order of the formulas.
#pragma once

#include "numeric/real48.hpp"
#include "verdict/verdict.hpp"

namespace pinet {

using numeric::Real48;

struct PiInputs {
  Real48 Rs, RL, Q;
};

// Every entry, resistances, Q and frequency, is taken above 0 (a load of 0
// stands for the 50 ohm default, before this check).
bool entryAccepted(Real48 v);

// Reactances of a matching cell. A capacitor whose reactance would be
// infinite (an exact L-network ratio) is marked open: its capacitance is 0.
struct Reactances {
  Real48 XC1, XC2, XL1;
  Real48 XL2;  // the Pi-L cell's series inductor; 0 for a plain Pi
  bool C1Open = false;
  bool C2Open = false;
};

// 1 or 2 when that shunt capacitor's reactance is negative (Q too low for
// the ratio of the resistances): no capacitor has it. 0 when both are real.
int negativeCapacitor(const Reactances& x);

struct PiReactanceResult {
  // The two warnings: Q*Q + 1 within 0.01 of the resistance ratio, and the
  // ratio above Q*Q + 1.
  bool lNetwork = false;
  bool noSolution = false;
  // False when the square root has a negative argument: no network exists
  // and the reactances are not set.
  bool solvable = true;
  Reactances x;
};

// Checks and reactances with the one formula set that also covers Rs = RL.
PiReactanceResult piReactances(const PiInputs& in);

// The two warning checks shared by every Pi computation, on the ratio of
// the larger resistance to the smaller whichever side it is on.
bool lNetworkRatio(Real48 Rs, Real48 RL, Real48 Q);
bool beyondLNetworkRatio(Real48 Rs, Real48 RL, Real48 Q);

struct Components {
  Real48 f;      // Hz
  Real48 omega;  // rad/s
  Real48 C1, C2, L1, L2;
};

// What the computed network is: made (perhaps with the two warnings), no
// network at all (Q too low for the ratio of the resistances), or a shunt
// capacitor that would be negative.
enum class Reason { None, QTooLow, C1Negative, C2Negative };
struct Verdict {
  verdict::Status status = verdict::Status::Made;
  Reason reason = Reason::None;
  bool lNetwork = false;    // Q*Q + 1 within 0.01 of the ratio
  bool noSolution = false;  // the ratio above Q*Q + 1: the screen's "No solution" warning
};
// The verdict of a Pi or Pi-L computation from its flags and reactances.
Verdict verdictOf(bool solvable, bool lNetwork, bool noSolution, const Reactances& x);
Verdict verdictOf(const PiReactanceResult& r);

// The component values at f (MHz) for given reactances; L2 = XL2 / omega.
Components componentValues(const Reactances& x, Real48 fMHz);
// The same for a computed network; when none exists, only f and omega.
Components componentValues(const PiReactanceResult& r, Real48 fMHz);

}  // namespace pinet
