#include "pimatch/sweep.hpp"

namespace pimatch {

using numeric::operator""_r;

namespace {

// A = Q^2 - 1 and D = 2 A sqrt(R), shared by the four functions.
Checked A(Checked Q) { return sqr(Q) - 1; }
Checked D(Checked R, Checked Q) { return 2 * A(Q) * sqrt(R); }

}  // namespace

Checked responseRe(Real48 r, Real48 q, Real48 x0) {
  Checked R = r, Q = q, x = x0;
  return ((R + 1) * A(Q) - Q * (R * A(Q) + 1) * sqr(x)) / D(R, Q);
}

Checked responseIm(Real48 r, Real48 q, Real48 x0) {
  Checked R = r, Q = q, x = x0;
  return Q * sqrt((Q + 1) * R) * ((2 * Q - 1) * x - sqr(x) * x) / D(R, Q);
}

Checked responseReSlope(Real48 r, Real48 q, Real48 x0) {
  Checked R = r, Q = q, x = x0;
  return 2 * x * (-(Q * (R * A(Q) + 1))) / D(R, Q);
}

Checked responseImSlope(Real48 r, Real48 q, Real48 x0) {
  Checked R = r, Q = q, x = x0;
  return Q * sqrt((Q + 1) * R) * ((2 * Q - 1) - 3 * sqr(x)) / D(R, Q);
}

SweepRow computeRow(Real48 R, Real48 Q, Real48 F0, Real48 Qu, Real48 f) {
  SweepRow row;
  row.MHz = Checked(f) * 1e-6_r;
  Checked xg = Checked(f) / F0;
  if (!xg.ok()) return row;
  Real48 x = xg.value();
  Checked M = sqr(responseIm(R, Q, x)) + sqr(responseRe(R, Q, x));
  Checked rho = sqrt(abs((M - 1) / M));
  row.vswr = (1 + rho) / (1 - rho);
  row.delay = (responseRe(R, Q, x) * responseImSlope(R, Q, x) - responseIm(R, Q, x) * responseReSlope(R, Q, x)) / M;
  row.loss = 4.343_r * row.delay / Qu;
  return row;
}

Sweep::Sweep(const Design& d, const SweepInputs& in)
    : d_(d), Qu_(in.Qu), step_(in.stepMHz * 1000000), f_(in.startMHz * 1000000) {}

SweepRow Sweep::next() {
  f_ = f_ + step_;
  return computeRow(d_.R, d_.Q, d_.F0, Qu_, f_);
}

}  // namespace pimatch
