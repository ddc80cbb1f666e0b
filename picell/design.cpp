#include "picell/design.hpp"

namespace picell {

using numeric::operator""_r;

namespace {

// Splits the section's Q into the source-side Q1 and the load-side Q2 for a
// Pi section from Rs to Ro (Rs != Ro); false when the root is not real.
bool splitQ(Real48 Rs, Real48 Ro, Real48 Q, Real48& Q1, Real48& Q2) {
  const Real48 D = Rs * Ro * Q * Q - (Rs - Ro) * (Rs - Ro);
  if (D < 0_r) return false;
  Q1 = (Rs * Q - sqrt(D)) / (Rs - Ro);
  Q2 = Q - Q1;
  return true;
}

void piCell(const CellInputs& in, CellReactanceResult& r) {
  const Real48 Rs = in.Rs, RL = in.RL, Q = in.Q;
  pinet::Reactances& x = r.x;
  r.lNetwork = pinet::lNetworkRatio(Rs, RL, Q);
  r.noSolution = pinet::beyondLNetworkRatio(Rs, RL, Q);
  if (Rs == RL) {
    x.XC1 = 2_r * Rs / Q;
    x.XC2 = 2_r * RL / Q;
    x.XL1 = Rs * Q / ((Q / 2_r) * (Q / 2_r) + 1_r);
    return;
  }
  if (!splitQ(Rs, RL, Q, r.Q1, r.Q2)) {
    r.solvable = false;
    return;
  }
  // At an exact L-network ratio one part of the split is 0: that
  // capacitor's reactance is infinite.
  if (r.Q1 == 0_r) {
    x.C1Open = true;
  } else {
    x.XC1 = Rs / r.Q1;
  }
  if (r.Q2 == 0_r) {
    x.C2Open = true;
  } else {
    x.XC2 = RL / r.Q2;
  }
  x.XL1 = Rs * Q / (r.Q1 * r.Q1 + 1_r);
}

void piLCell(const CellInputs& in, CellReactanceResult& r) {
  const Real48 Rs = in.Rs, RL = in.RL, Ri = in.Ri, Q = in.Q;
  pinet::Reactances& x = r.x;
  r.solvable = false;
  const Real48 a = Ri / RL - 1_r;
  if (a <= 0_r) return;  // Ri = RL: no L section, its shunt reactance infinite
  r.QL = sqrt(a);
  x.XL2 = r.QL * RL;
  const Real48 Xsh = Ri / r.QL;
  r.Qp = Q - r.QL;
  if (r.Qp <= 0_r) return;     // the L section takes all of Q
  if (Rs - Ri == 0_r) return;  // Ri = Rs: no Pi section to build
  if (!splitQ(Rs, Ri, r.Qp, r.Q1, r.Q2)) return;
  r.solvable = true;
  if (r.Q1 == 0_r) {
    x.C1Open = true;
  } else {
    x.XC1 = Rs / r.Q1;
  }
  x.XL1 = Rs * r.Qp / (r.Q1 * r.Q1 + 1_r);
  if (r.Q2 == 0_r) {
    // The section's own output capacitor is open: only the L section's remains.
    x.XC2 = Xsh;
    return;
  }
  const Real48 XC2p = Ri / r.Q2;
  const Real48 sum = XC2p + Xsh;
  if (sum == 0_r) {
    x.C2Open = true;  // the two capacitances cancel
  } else {
    x.XC2 = XC2p * Xsh / sum;
  }
}

}  // namespace

CellReactanceResult cellReactances(const CellInputs& in) {
  CellReactanceResult r;
  if (in.kind == CellKind::Pi) {
    piCell(in, r);
  } else {
    piLCell(in, r);
  }
  return r;
}

Real48 defaultRi(Real48 Rs, Real48 RL) { return sqrt(Rs * RL); }

bool riAccepted(Real48 Rs, Real48 RL, Real48 Ri) { return RL <= Ri && Ri <= Rs; }

bool piLResistancesAccepted(Real48 Rs, Real48 RL) { return !(Rs < RL); }

pinet::Verdict verdictOf(const CellReactanceResult& r) {
  pinet::Verdict v = pinet::verdictOf(r.solvable, r.lNetwork, r.noSolution, r.x);
  // The cell's screen warns of no solution only by its flag; no cell at all
  // is said on its own.
  v.noSolution = r.noSolution;
  return v;
}

}  // namespace picell
