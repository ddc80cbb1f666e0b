// The broadband C-L-C pi network between an amplifier and a line: the design
// Q is the root above 1 of a cubic in the impedance ratio, found by
// Bairstow's method; the components follow at the band's geometric centre.
// Every step is a 6-byte real operation, in the order written.
#pragma once

#include <array>

#include "numeric/real48.hpp"
#include "verdict/verdict.hpp"

namespace pimatch {

using numeric::Real48;

// The roots of the design cubic, positions 1 to 3 (index 0 unused); when the
// solver fails no root is present.
struct CubicRoots {
  bool found = false;
  std::array<Real48, 4> Re{};
  std::array<Real48, 4> Im{};
  int iterations = 0;  // iterations counted before the factor converged
};

// Bairstow's method on R x^3 - (R-1) x^2 - (R+1) x + (R-1) = 0 (divided by R),
// from p = q = 1, tolerance 0.00001, at most 20 iterations.
CubicRoots solveCubic(Real48 R);

// The values as entered: ohms, MHz and pF.
struct DesignInputs {
  Real48 Ra;  // amplifier output impedance
  Real48 Rl;  // line impedance
  Real48 F1;  // band edges
  Real48 F2;
  Real48 Cs;  // stray capacitance at the amplifier end
};

// SI units: ohm, Hz, F, H. C1 sits on the side of the larger impedance.
struct Design {
  bool solved = false;
  bool Swapped = false;  // the amplifier impedance was below the line impedance
  Real48 Ra, Rl;         // after the exchange: Ra >= Rl
  Real48 R;              // Ra / Rl
  Real48 F0;             // geometric centre frequency
  Real48 w0;
  Real48 Q;
  Real48 C1, C2, L;
  Real48 XL, QL;
  int iterations = 0;
  // The capacitance the network needs at the source end, the stray included;
  // a stray above it leaves that capacitor negative: no network.
  Real48 sourceEndC;
  bool strayTooLarge = false;
  // No root of the cubic: no solution; a stray too large: a negative capacitor.
  verdict::Status status() const;
};

// Every entry, of the design and of its sweep, is taken above 0.
bool entryAccepted(Real48 v);
// The sweep's number of steps: a whole number from 1 to 32767.
bool stepsAccepted(Real48 steps);

Design synthesize(const DesignInputs& in);

}  // namespace pimatch
