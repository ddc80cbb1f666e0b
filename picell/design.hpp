// Pi and Pi-L matching cells between source Rs and load RL (ohms) for a
// loaded Q. The Pi-L cell is a Pi section from Rs to an intermediate Ri,
// then an L section (shunt C on the Ri side, series L2) from Ri to RL; its
// two shunt capacitors at Ri are one capacitor C2. Every step is a 6-byte
// real operation; component values come from pinet::componentValues.
#pragma once

#include "numeric/real48.hpp"
#include "pinet/design.hpp"

namespace picell {

using numeric::Real48;

enum class CellKind { Pi, PiL };

struct CellInputs {
  CellKind kind = CellKind::Pi;
  Real48 Rs, RL;
  Real48 Ri;  // Pi-L only
  Real48 Q;
};

struct CellReactanceResult {
  // The Pi cell's two warnings (the Pi-L cell has none).
  bool lNetwork = false;
  bool noSolution = false;
  // False when the cell cannot be built: a negative square root, or for the
  // Pi-L cell Ri = RL, Ri = Rs or no Q left for the Pi section.
  bool solvable = true;
  pinet::Reactances x;
  Real48 QL, Qp, Q1, Q2;  // the Q split, for the curious
};

CellReactanceResult cellReactances(const CellInputs& in);

// The intermediate resistance taken for an empty field: sqrt(Rs * RL).
Real48 defaultRi(Real48 Rs, Real48 RL);
// An accepted Ri lies between the two resistances, both bounds included.
bool riAccepted(Real48 Rs, Real48 RL, Real48 Ri);
// The Pi-L cell steps down: a source below the load leaves no Ri to choose.
bool piLResistancesAccepted(Real48 Rs, Real48 RL);

// Every other entry, as pinet takes it: above 0.
using pinet::entryAccepted;

// What the cell is: made, none at all, or a negative capacitor.
pinet::Verdict verdictOf(const CellReactanceResult& r);

}  // namespace picell
