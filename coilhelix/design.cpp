#include "coilhelix/design.hpp"

#include "numeric/checked.hpp"
#include "numeric/extended.hpp"

namespace coilhelix {

namespace {

using numeric::Checked;
using numeric::Extended;
using numeric::operator""_x;
// Each expression in 80-bit extended; a division by zero, the root of a
// negative number or a store beyond the 6-byte range leaves no value, and
// then the whole design is OutOfRange.
using X = numeric::CheckedExtended;

// A value shown but never stored: extended, held in a long double.
long double shown(Extended v) { return v.value(); }

}  // namespace

Real48 workingFrequency(Real48 MHz) { return Real48((Extended(MHz) * 1000000_x).value()); }

CoilResults coilDesign(const CoilInputs& in) {
  CoilResults out;
  if (in.nH == 0)
    out.fault = Fault::ZeroInductance;
  else if (in.D == 0)
    out.fault = Fault::ZeroDiameter;
  else if (in.len == 0)
    out.fault = Fault::ZeroLength;
  if (out.fault != Fault::None) return out;

  const Extended D = in.D, len = in.len;
  const Checked L = (X(in.nH) * 0.000000001_x).store();
  const Checked r = (X(D) / 50.8_x).store();
  const Checked l = (X(len) / 25.4_x).store();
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
    turnsSquared = ((X(L) * 1000000_x) * radial) / (X(r) * X(r));
  } else {
    turnsSquared = ((X(L) * 1000000_x) * (9 * X(r) + 10 * X(l))) / (X(r) * X(r));
  }
  const Checked N = sqrt(turnsSquared).store();
  const Checked p = (X(len) / X(N)).store();
  const Checked Qu = ((X(D) * 1.97_x) * sqrt(X(in.F) * 0.000001_x)).store();
  if (!(L.ok() && r.ok() && l.ok() && N.ok() && p.ok() && Qu.ok())) {
    out = CoilResults();
    out.fault = Fault::OutOfRange;
    return out;
  }
  out.N = N.value();
  out.p = p.value();
  out.wireSpacedMin = shown(Extended(p.value()) / 2);
  out.wireSpacedMax = shown(Extended(p.value()) / 1.6_x);
  out.Qu = Qu.value();
  return out;
}

long double shieldLengthHint(Real48 D) { return shown(Extended(D) * 1.1_x); }

HelixResults helixDesign(const HelixInputs& in) {
  HelixResults out;
  if (in.nH == 0)
    out.fault = Fault::ZeroInductance;
  else if (in.D == 0)
    out.fault = Fault::ZeroDiameter;
  if (out.fault != Fault::None) return out;

  const Extended D = in.D;
  const Checked L = (X(in.nH) * 0.000000001_x).store();
  const Checked d = (X(D) * 0.55_x).store();
  const Checked b = (X(in.H) - D / 2).store();
  out.L = L.value();
  out.d = d.value();
  out.b = b.value();
  // No winding length left (or less than none): the turns would be 0 or imaginary.
  if (L.ok() && d.ok() && b.ok() && out.b <= 0) {
    out.fault = Fault::ShortShield;
    return out;
  }
  const Checked N = sqrt(((X(L) * 1000000_x) * X(b) * 0.001_x) / (X(d) * X(d) * 0.6975_x * 0.000001_x)).store();
  const Checked tau = (X(b) / X(N)).store();
  const Checked Qu = ((X(D) * 1.97_x) * sqrt(X(in.F) * 0.000001_x)).store();
  if (!(L.ok() && d.ok() && b.ok() && N.ok() && tau.ok() && Qu.ok())) {
    out = HelixResults();
    out.fault = Fault::OutOfRange;
    return out;
  }
  out.N = N.value();
  out.tau = tau.value();
  out.wireMin = shown(Extended(tau.value()) / 2);
  out.wireMax = shown(Extended(tau.value()) / 1.6_x);
  out.Qu = Qu.value();
  out.QuSquare = shown(Extended(Qu.value()) * 1.2_x);
  return out;
}

bool entryAccepted(long double v) { return v >= 0 && v <= 1000000000000.0L; }

bool refusedEntry(Fault f) { return f == Fault::ZeroInductance || f == Fault::ZeroDiameter || f == Fault::ZeroLength; }

verdict::Status statusOf(Fault f) { return f == Fault::None ? verdict::Status::Made : verdict::Status::NoSolution; }

bool frequencyAccepted(Real48 F) { return F > 0; }

}  // namespace coilhelix
