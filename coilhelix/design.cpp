#include "coilhelix/design.hpp"

#include <cmath>

#include "console/halt.hpp"

namespace coilhelix {

namespace {

// Long double arithmetic that refuses, instead of carrying out, a division
// by zero, the square root of a negative number and a store beyond the
// 6-byte range. After the first refusal ok is false and the results are 0.
struct Checked {
  bool ok = true;

  Real48 store(long double v) {
    if (!ok || !std::isfinite(v)) return fail();
    try {
      return Real48(v);
    } catch (const console::RuntimeError&) {
      return fail();  // beyond the largest 6-byte magnitude
    }
  }
  long double div(long double a, long double b) {
    if (!ok || b == 0) {
      fail();
      return 0;
    }
    return a / b;
  }
  long double root(long double a) {
    if (!ok || a < 0) {
      fail();
      return 0;
    }
    return std::sqrt(a);
  }

 private:
  Real48 fail() {
    ok = false;
    return Real48();
  }
};

long double ld(Real48 v) { return v.toLongDouble(); }

}  // namespace

Real48 WorkingFrequency(Real48 MHz) { return Real48(ld(MHz) * 1000000.0L); }

CoilResults CoilDesign(const CoilInputs& in) {
  CoilResults out;
  if (in.nH == 0) out.fault = Fault::ZeroInductance;
  else if (in.D == 0) out.fault = Fault::ZeroDiameter;
  else if (in.len == 0) out.fault = Fault::ZeroLength;
  if (out.fault != Fault::None) return out;

  Checked c;
  const long double D = ld(in.D), len = ld(in.len);
  out.L = c.store(ld(in.nH) * 0.000000001L);
  out.r = c.store(D / 50.8L);
  out.l = c.store(len / 25.4L);
  const long double L = ld(out.L), r = ld(out.r), l = ld(out.l);
  // Strict: a ratio of exactly 3 takes the long-coil form.
  out.shortCoil = D / len > 3;
  long double turnsSquared;
  if (out.shortCoil) {
    long double radial = r * (9 - c.div(r, 5 * l)) + 10 * l;
    // Past a ratio of about 92 the short-coil form turns negative: no coil.
    if (c.ok && radial <= 0) {
      out.fault = Fault::CoilTooShort;
      return out;
    }
    turnsSquared = c.div((L * 1000000.0L) * radial, r * r);
  } else {
    turnsSquared = c.div((L * 1000000.0L) * (9 * r + 10 * l), r * r);
  }
  out.N = c.store(c.root(turnsSquared));
  out.p = c.store(c.div(len, ld(out.N)));
  out.wireSpacedMin = ld(out.p) / 2;
  out.wireSpacedMax = ld(out.p) / 1.6L;
  out.Qu = c.store((D * 1.97L) * c.root(ld(in.F) * 0.000001L));
  if (!c.ok) {
    out = CoilResults();
    out.fault = Fault::OutOfRange;
  }
  return out;
}

long double ShieldLengthHint(Real48 D) { return ld(D) * 1.1L; }

HelixResults HelixDesign(const HelixInputs& in) {
  HelixResults out;
  if (in.nH == 0) out.fault = Fault::ZeroInductance;
  else if (in.D == 0) out.fault = Fault::ZeroDiameter;
  if (out.fault != Fault::None) return out;

  Checked c;
  const long double D = ld(in.D);
  out.L = c.store(ld(in.nH) * 0.000000001L);
  out.d = c.store(D * 0.55L);
  out.b = c.store(ld(in.H) - D / 2);
  // No winding length left (or less than none): the turns would be 0 or imaginary.
  if (c.ok && out.b <= 0) {
    out.fault = Fault::ShortShield;
    return out;
  }
  const long double L = ld(out.L), d = ld(out.d), b = ld(out.b);
  out.N = c.store(c.root(c.div(((L * 1000000.0L) * b * 0.001L), (d * d * 0.6975L * 0.000001L))));
  out.tau = c.store(c.div(b, ld(out.N)));
  out.wireMin = ld(out.tau) / 2;
  out.wireMax = ld(out.tau) / 1.6L;
  out.Qu = c.store((D * 1.97L) * c.root(ld(in.F) * 0.000001L));
  out.QuSquare = ld(out.Qu) * 1.2L;
  if (!c.ok) {
    out = HelixResults();
    out.fault = Fault::OutOfRange;
  }
  return out;
}

}  // namespace coilhelix
