#include "tormelix/design.hpp"

#include <cmath>
#include <limits>
#include <utility>

#include "numeric/single.hpp"

namespace tormelix {

namespace {

using numeric::storeSingle;

// The program's constants are single-precision values; they enter the
// double-precision evaluation as those values (0.00508f, not 0.00508).
constexpr double kMilsPerMm = 39.37f;
constexpr double kNhPerMil = 0.00508f;
constexpr double kWireEndTerm = 0.75f;
constexpr double kStrapTerm = 0.5f;
constexpr double kStrapRatioWide = 0.25f;
constexpr double kStrapRatioThin = 0.1f;
constexpr double kStrapTermThin = 0.001f;
constexpr double kStrapTermMiddle = 0.002f;
constexpr double kTolerance = 0.01f;  // nH
constexpr double kClampDivisor = 1.25f;
constexpr double kWireStartDivisor = 0.02f;
constexpr double kStrapStartDivisor = 0.01f;
constexpr double kCoilRadiusTerm = 9;
constexpr double kCoilLengthTerm = 10;
constexpr double kReactanceFactor = 2e-9f;
constexpr double kCapacitanceFactor = 2e-12f;

// Newton-like length search shared by wire and strap: scales the length by
// the relative inductance error, the shrinking step clamped so that the
// length stays positive.
template <class Inductance>
LengthSynthesis searchLength(float start, float L, Inductance F) {
  LengthSynthesis s;
  float l = start;
  float Lc = 0;
  int k = 0;
  for (;;) {
    Lc = F(l);
    float e = storeSingle(static_cast<double>(L) - Lc);
    if (std::fabs(e) < kTolerance) break;
    if (e < -L) e = storeSingle(-static_cast<double>(L) / kClampDivisor);
    l = storeSingle(l + static_cast<double>(l) * e / L);
    ++k;
    if (k >= kMaxPasses) break;
  }
  s.length = l;
  s.reached = Lc;
  s.passes = k;
  // A large target cannot come within 0.01 nH in single precision; a
  // thousandth of it still names the length.
  double miss = std::fabs(static_cast<double>(L) - Lc);
  s.met = miss < kTolerance || miss <= L * 1e-3;
  return s;
}

}  // namespace

float mmToMils(float mm) { return storeSingle(mm * kMilsPerMm); }
float diameterToRadiusInches(float diameterMm) { return storeSingle(diameterMm * kMilsPerMm / 2000); }
float mmToInches(float mm) { return storeSingle(mm * kMilsPerMm / 1000); }
float milsToMm(float mils) { return storeSingle(mils / kMilsPerMm); }
float mhzToHz(float mhz) { return storeSingle(mhz * 1000000.0); }
float pi() {
  static const float value = storeSingle(4 * std::atan(1.0));
  return value;
}

bool realizable(float L) { return L > 0 && std::isfinite(L); }

bool entryAccepted(float v) { return v > 0; }

verdict::Status statusOf(Outcome o) {
  switch (o) {
    case Outcome::Made: return verdict::Status::Made;
    case Outcome::TooShort: return verdict::Status::NotRealizable;
    default: return verdict::Status::NoSolution;
  }
}

Outcome finiteOutcome(std::initializer_list<float> values) {
  for (float v : values)
    if (!std::isfinite(v)) return Outcome::OutOfRange;
  return Outcome::Made;
}

Outcome analysisOutcome(float L) {
  if (!std::isfinite(L)) return Outcome::OutOfRange;
  return realizable(L) ? Outcome::Made : Outcome::TooShort;
}

Outcome synthesisOutcome(const LengthSynthesis& s, float lengthMm) {
  if (finiteOutcome({lengthMm, s.reached}) != Outcome::Made) return Outcome::OutOfRange;
  return s.met ? Outcome::Made : Outcome::NotReached;
}

Outcome lineOutcome(const LineFromLength& r) {
  if (finiteOutcome({r.X, r.L, r.Cs}) != Outcome::Made) return Outcome::OutOfRange;
  return r.inductive ? Outcome::Made : Outcome::NoInductance;
}

float wireInductance(float d, float l) {
  double dl = l;
  return storeSingle((std::log(dl / d * 4) - kWireEndTerm) * dl * kNhPerMil);
}

LengthSynthesis wireLength(float d, float L) {
  float start = storeSingle(std::sqrt(static_cast<double>(L) * d) / kWireStartDivisor);
  return searchLength(start, L, [d](float l) { return wireInductance(d, l); });
}

StrapSides orderSides(float t, float w) {
  if (t > w) std::swap(t, w);
  return {t, w};
}

StrapShape strapShape(float t, float w) {
  StrapShape s;
  const StrapSides sides = orderSides(t, w);
  s.t = sides.t;
  s.w = sides.w;
  s.r = storeSingle(static_cast<double>(s.t) / s.w);
  s.C = storeSingle(kStrapTermThin);
  if (s.r > kStrapRatioWide)
    s.C = storeSingle(s.r / 100.0);
  else if (s.r > kStrapRatioThin)
    s.C = storeSingle(kStrapTermMiddle);
  return s;
}

float strapInductance(float t, float w, float C, float l) {
  double dl = l;
  return storeSingle((std::log(dl / (static_cast<double>(w) + t) * 2) + kStrapTerm + C) * dl * kNhPerMil);
}

LengthSynthesis strapLength(float t, float w, float C, float L) {
  float start = storeSingle(std::sqrt((static_cast<double>(w) + t) * L / kStrapStartDivisor));
  return searchLength(start, L, [=](float l) { return strapInductance(t, w, C, l); });
}

float coilInductance(float a, float b, float N) {
  return storeSingle(std::pow(static_cast<double>(N) * a, 2) / (a * kCoilRadiusTerm + b * kCoilLengthTerm));
}

float coilTurns(float a, float b, float L) {
  double da = a;
  float K = storeSingle(da * da / (da * kCoilRadiusTerm + b * kCoilLengthTerm));
  return storeSingle(std::sqrt(static_cast<double>(L) / K));
}

LineFromInductance lineFromInductance(float Z0, float f, float L) {
  LineFromInductance r;
  double p = pi();
  r.x = storeSingle(p * f * L / Z0 * kReactanceFactor);
  double x = r.x;
  double q = 1 - x * x;
  // At x = 1 the quotient is infinite and its arctangent a quarter turn.
  double angle = q == 0 ? std::copysign(std::atan(1.0) * 2, x) : std::atan(x / q);
  r.n = storeSingle(angle / (p * 2));
  if (r.n < 0) r.n = storeSingle(0.25f - static_cast<double>(r.n));
  r.Cs = storeSingle(r.n / (static_cast<double>(Z0) * f * kCapacitanceFactor));
  return r;
}

LineFromLength lineFromLength(float Z0, float f, float n) {
  LineFromLength r;
  double p = pi();
  r.X = storeSingle(std::tan(p * n * 2) * Z0);
  r.Cs = storeSingle(n / (static_cast<double>(Z0) * f * kCapacitanceFactor));
  r.L = storeSingle(r.X / (f * p * kReactanceFactor));
  r.inductive = r.X > 0 && static_cast<double>(r.X) / Z0 <= 1e5 && std::isfinite(r.L);
  return r;
}

}  // namespace tormelix
