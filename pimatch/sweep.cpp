#include "pimatch/sweep.hpp"

#include "numeric/number_format.hpp"

namespace pimatch {

using console::operator""_r;

namespace {

// A = Q^2 - 1 and D = 2 A sqrt(R), shared by the four functions.
Guarded A(Guarded Q) { return sqr(Q) - 1; }
Guarded D(Guarded R, Guarded Q) { return 2 * A(Q) * sqrt(R); }

}  // namespace

Guarded ResponseRe(Real48 r, Real48 q, Real48 x0) {
  Guarded R = r, Q = q, x = x0;
  return ((R + 1) * A(Q) - Q * (R * A(Q) + 1) * sqr(x)) / D(R, Q);
}

Guarded ResponseIm(Real48 r, Real48 q, Real48 x0) {
  Guarded R = r, Q = q, x = x0;
  return Q * sqrt((Q + 1) * R) * ((2 * Q - 1) * x - sqr(x) * x) / D(R, Q);
}

Guarded ResponseReSlope(Real48 r, Real48 q, Real48 x0) {
  Guarded R = r, Q = q, x = x0;
  return 2 * x * (-(Q * (R * A(Q) + 1))) / D(R, Q);
}

Guarded ResponseImSlope(Real48 r, Real48 q, Real48 x0) {
  Guarded R = r, Q = q, x = x0;
  return Q * sqrt((Q + 1) * R) * ((2 * Q - 1) - 3 * sqr(x)) / D(R, Q);
}

SweepRow ComputeRow(Real48 R, Real48 Q, Real48 F0, Real48 Qu, Real48 f) {
  SweepRow row;
  row.MHz = Guarded(f) * 1e-6_r;
  Guarded xg = Guarded(f) / F0;
  if (!xg.ok()) return row;
  Real48 x = xg.value();
  Guarded M = sqr(ResponseIm(R, Q, x)) + sqr(ResponseRe(R, Q, x));
  Guarded rho = sqrt(abs((M - 1) / M));
  row.vswr = (1 + rho) / (1 - rho);
  row.delay = (ResponseRe(R, Q, x) * ResponseImSlope(R, Q, x) - ResponseIm(R, Q, x) * ResponseReSlope(R, Q, x)) / M;
  row.loss = 4.343_r * row.delay / Qu;
  return row;
}

std::string ColumnText(Guarded v) {
  if (!v.ok()) return kNoValue;
  std::string text = console::formatFixed(v.value().toLongDouble(), kColumnWidth, 3, console::NumberBuild::Real48);
  return text.size() > static_cast<size_t>(kColumnWidth) ? kNoValue : text;
}

}  // namespace pimatch
