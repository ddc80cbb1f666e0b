#include "pinet/design.hpp"

namespace pinet {

using numeric::operator""_r;

namespace {

// An L network matches either way round: the larger resistance over the smaller.
Real48 ratio(Real48 Rs, Real48 RL) { return Rs < RL ? RL / Rs : Rs / RL; }

}  // namespace

bool lNetworkRatio(Real48 Rs, Real48 RL, Real48 Q) { return abs((Q * Q + 1_r) - ratio(Rs, RL)) < 0.01_r; }

bool beyondLNetworkRatio(Real48 Rs, Real48 RL, Real48 Q) { return ratio(Rs, RL) > Q * Q + 1_r; }

bool entryAccepted(Real48 v) { return v > 0_r; }

Verdict verdictOf(bool solvable, bool lNetwork, bool noSolution, const Reactances& x) {
  Verdict v;
  v.lNetwork = lNetwork;
  v.noSolution = noSolution || !solvable;
  if (!solvable) {
    v.status = verdict::Status::NoSolution;
    v.reason = Reason::QTooLow;
  } else if (const int c = negativeCapacitor(x)) {
    v.status = verdict::Status::NotRealizable;
    v.reason = c == 1 ? Reason::C1Negative : Reason::C2Negative;
  }
  return v;
}

Verdict verdictOf(const PiReactanceResult& r) { return verdictOf(r.solvable, r.lNetwork, r.noSolution, r.x); }

int negativeCapacitor(const Reactances& x) {
  if (!x.C1Open && x.XC1 < 0_r) return 1;
  if (!x.C2Open && x.XC2 < 0_r) return 2;
  return 0;
}

PiReactanceResult piReactances(const PiInputs& in) {
  const Real48 Rs = in.Rs, RL = in.RL, Q = in.Q;
  PiReactanceResult r;
  r.lNetwork = lNetworkRatio(Rs, RL, Q);
  r.noSolution = beyondLNetworkRatio(Rs, RL, Q);

  const Real48 D = Rs * RL * Q * Q - (RL - Rs) * (RL - Rs);
  if (D < 0_r) {
    // Q too low for this ratio of resistances: no real network.
    r.solvable = false;
    return r;
  }
  Reactances& x = r.x;
  x.XL1 = ((Rs + RL) * Q + 2_r * sqrt(D)) / (Q * Q + 4_r);
  const Real48 t = (RL - Rs) / x.XL1;
  // At an exact L-network ratio one shunt reactance is infinite.
  const Real48 d1 = Q - t;
  const Real48 d2 = Q + t;
  if (d1 == 0_r) {
    x.C1Open = true;
  } else {
    x.XC1 = 2_r * Rs / d1;
  }
  if (d2 == 0_r) {
    x.C2Open = true;
  } else {
    x.XC2 = 2_r * RL / d2;
  }
  return r;
}

namespace {

Components atFrequency(Real48 fMHz) {
  Components c;
  c.f = fMHz * 1000000_r;
  c.omega = 6.28318530718_r * c.f;
  return c;
}

}  // namespace

Components componentValues(const PiReactanceResult& r, Real48 fMHz) {
  return r.solvable ? componentValues(r.x, fMHz) : atFrequency(fMHz);
}

Components componentValues(const Reactances& x, Real48 fMHz) {
  Components c = atFrequency(fMHz);
  c.C1 = x.C1Open ? 0_r : 1_r / (x.XC1 * c.omega);
  c.C2 = x.C2Open ? 0_r : 1_r / (x.XC2 * c.omega);
  c.L1 = x.XL1 / c.omega;
  c.L2 = x.XL2 / c.omega;
  return c;
}

}  // namespace pinet
