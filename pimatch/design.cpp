#include "pimatch/design.hpp"

#include <utility>

namespace pimatch {

using numeric::operator""_r;

CubicRoots solveCubic(Real48 R) {
  CubicRoots roots;
  constexpr int n = 3;
  const Real48 tolerance = 0.00001_r;
  std::array<Real48, n + 1> a{};
  a[0] = (R - 1) / R;
  a[1] = -((R + 1) / R);
  a[2] = -a[0];
  a[3] = 1;

  Real48 p = 1;
  Real48 q = 1;
  std::array<Real48, n + 1> b{};
  std::array<Real48, n + 1> c{};
  int iterations = 0;
  for (;;) {
    if (iterations == 20) return roots;
    // Synthetic division by x^2 + p x + q, and the derivatives with respect to q.
    b[n] = a[n];
    b[n - 1] = a[n - 1] - p * b[n];
    for (int k = n - 2; k >= 0; --k) b[k] = a[k] - p * b[k + 1] - q * b[k + 2];
    c[n] = 0;
    c[n - 1] = 0;
    for (int k = n - 2; k >= 0; --k) c[k] = -b[k + 2] - p * c[k + 1] - q * c[k + 2];

    Real48 d = q * sqr(c[1]) + p * c[1] * c[0] + sqr(c[0]);
    if (d == 0) return roots;
    Real48 p1 = p - (c[0] * b[1] - b[0] * c[1]) / d;
    Real48 d1 = q * sqr(c[1]) + p1 * c[1] * c[0] + sqr(c[0]);
    if (d1 == 0) return roots;
    Real48 q1 = q - ((p1 * b[1] + b[0]) * c[0] + q * c[1] * b[1]) / d1;

    // Converged: the roots come from the current p and q, not the new ones.
    if (abs(p - p1) < tolerance && abs(q - q1) < tolerance) break;
    ++iterations;
    p = p1;
    q = q1;
  }

  Real48 h = -p / 2;
  Real48 e = q - sqr(p) / 4;
  if (e < 0) {
    Real48 s = sqrt(-e);
    roots.Re[3] = h + s;
    roots.Re[2] = h - s;
  } else {
    Real48 s = sqrt(e);
    roots.Re[3] = h;
    roots.Im[3] = s;
    roots.Re[2] = h;
    roots.Im[2] = -s;
  }
  // The linear factor left over from the last division.
  roots.Re[1] = -b[2] / b[3];
  roots.found = true;
  roots.iterations = iterations;
  return roots;
}

Design synthesize(const DesignInputs& in) {
  Design d;
  Real48 F1 = in.F1 * 1000000;
  Real48 F2 = in.F2 * 1000000;
  Real48 Cs = in.Cs * 1e-12_r;
  d.F0 = sqrt(F2 * F1);
  d.w0 = 6.28318530718_r * d.F0;

  d.Ra = in.Ra;
  d.Rl = in.Rl;
  if (d.Ra < d.Rl) {
    d.Swapped = true;
    std::swap(d.Ra, d.Rl);
  }
  d.R = d.Ra / d.Rl;

  CubicRoots roots = solveCubic(d.R);
  d.iterations = roots.iterations;
  if (!roots.found) return d;
  bool haveQ = false;
  for (int i = 1; i <= 3 && !haveQ; ++i) {
    if (roots.Im[i] == 0 && roots.Re[i] >= 1) {
      d.Q = roots.Re[i];
      haveQ = true;
    }
  }
  if (!haveQ) return d;

  const Real48 Ra = d.Ra, Rl = d.Rl, Q = d.Q, w0 = d.w0;
  Real48 X = sqrt((Q + 1) * d.R);
  d.C1 = X / (w0 * Ra);
  d.L = (Q * Ra) / (w0 * X);
  d.C2 = 1 / ((Q - 1) * w0 * Rl * X);
  Real48& sourceEnd = d.Swapped ? d.C2 : d.C1;
  d.sourceEndC = sourceEnd;
  sourceEnd = sourceEnd - Cs;
  d.strayTooLarge = sourceEnd < 0;
  d.XL = w0 * d.L;
  d.QL = (Ra + Rl + 2 * sqrt(Ra * Rl - sqr(d.XL))) / d.XL;
  d.solved = true;
  return d;
}

verdict::Status Design::status() const {
  if (!solved) return verdict::Status::NoSolution;
  return strayTooLarge ? verdict::Status::NotRealizable : verdict::Status::Made;
}

bool entryAccepted(Real48 v) { return v > 0_r; }

bool stepsAccepted(Real48 steps) { return steps >= 1_r && steps <= 32767_r && numeric::fracPart(steps) == 0_r; }

}  // namespace pimatch
