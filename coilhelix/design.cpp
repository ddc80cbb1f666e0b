#include "coilhelix/design.hpp"

#include "numeric/checked.hpp"

namespace coilhelix {

namespace {

using numeric::Checked;
// Each expression in long double; a division by zero, the root of a negative
// number or a store beyond the 6-byte range leaves no value, and then the
// whole design is OutOfRange.
using X = numeric::CheckedExtended;

long double ld(Real48 v) { return v.toLongDouble(); }
long double ld(Checked v) { return v.value().toLongDouble(); }

}  // namespace

Real48 WorkingFrequency(Real48 MHz) { return Real48(ld(MHz) * 1000000.0L); }

CoilResults CoilDesign(const CoilInputs& in) {
  CoilResults out;
  if (in.nH == 0) out.fault = Fault::ZeroInductance;
  else if (in.D == 0) out.fault = Fault::ZeroDiameter;
  else if (in.len == 0) out.fault = Fault::ZeroLength;
  if (out.fault != Fault::None) return out;

  const long double D = ld(in.D), len = ld(in.len);
  const Checked L = (X(ld(in.nH)) * 0.000000001L).store();
  const Checked r = (X(D) / 50.8L).store();
  const Checked l = (X(len) / 25.4L).store();
  out.L = L.value();
  out.r = r.value();
  out.l = l.value();
  // Strict: a ratio of exactly 3 takes the long-coil form.
  out.shortCoil = D / len > 3;
  X turnsSquared;
  if (out.shortCoil) {
    X radial = X(r) * (9 - X(r) / (5 * X(l))) + 10 * X(l);
    // Past a ratio of about 92 the short-coil form turns negative: no coil.
    if (L.ok() && radial.ok() && radial.value() <= 0) {
      out.fault = Fault::CoilTooShort;
      return out;
    }
    turnsSquared = ((X(L) * 1000000.0L) * radial) / (X(r) * X(r));
  } else {
    turnsSquared = ((X(L) * 1000000.0L) * (9 * X(r) + 10 * X(l))) / (X(r) * X(r));
  }
  const Checked N = sqrt(turnsSquared).store();
  const Checked p = (X(len) / X(N)).store();
  const Checked Qu = ((X(D) * 1.97L) * sqrt(X(ld(in.F)) * 0.000001L)).store();
  if (!(L.ok() && r.ok() && l.ok() && N.ok() && p.ok() && Qu.ok())) {
    out = CoilResults();
    out.fault = Fault::OutOfRange;
    return out;
  }
  out.N = N.value();
  out.p = p.value();
  out.wireSpacedMin = ld(p) / 2;
  out.wireSpacedMax = ld(p) / 1.6L;
  out.Qu = Qu.value();
  return out;
}

long double ShieldLengthHint(Real48 D) { return ld(D) * 1.1L; }

HelixResults HelixDesign(const HelixInputs& in) {
  HelixResults out;
  if (in.nH == 0) out.fault = Fault::ZeroInductance;
  else if (in.D == 0) out.fault = Fault::ZeroDiameter;
  if (out.fault != Fault::None) return out;

  const long double D = ld(in.D);
  const Checked L = (X(ld(in.nH)) * 0.000000001L).store();
  const Checked d = (X(D) * 0.55L).store();
  const Checked b = (X(ld(in.H)) - D / 2).store();
  out.L = L.value();
  out.d = d.value();
  out.b = b.value();
  // No winding length left (or less than none): the turns would be 0 or imaginary.
  if (L.ok() && d.ok() && b.ok() && out.b <= 0) {
    out.fault = Fault::ShortShield;
    return out;
  }
  const Checked N =
      sqrt(((X(L) * 1000000.0L) * X(b) * 0.001L) / (X(d) * X(d) * 0.6975L * 0.000001L)).store();
  const Checked tau = (X(b) / X(N)).store();
  const Checked Qu = ((X(D) * 1.97L) * sqrt(X(ld(in.F)) * 0.000001L)).store();
  if (!(L.ok() && d.ok() && b.ok() && N.ok() && tau.ok() && Qu.ok())) {
    out = HelixResults();
    out.fault = Fault::OutOfRange;
    return out;
  }
  out.N = N.value();
  out.tau = tau.value();
  out.wireMin = ld(tau) / 2;
  out.wireMax = ld(tau) / 1.6L;
  out.Qu = Qu.value();
  out.QuSquare = ld(Qu) * 1.2L;
  return out;
}

}  // namespace coilhelix
