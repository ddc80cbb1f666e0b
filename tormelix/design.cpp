#include "tormelix/design.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace tormelix {

namespace {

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

// Rounds to single precision as the hardware does: beyond the largest float
// (plus half its last step) the stored value is infinite, never undefined.
float store(double v) {
  constexpr double kOverflow = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  if (std::fabs(v) >= kOverflow) return v > 0 ? kInf : -kInf;
  return static_cast<float>(v);
}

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
    float e = store(static_cast<double>(L) - Lc);
    if (std::fabs(e) < kTolerance) break;
    if (e < -L) e = store(-static_cast<double>(L) / kClampDivisor);
    l = store(l + static_cast<double>(l) * e / L);
    ++k;
    if (k >= kMaxPasses) break;
  }
  s.length = l;
  s.reached = Lc;
  s.passes = k;
  return s;
}

}  // namespace

float mmToMils(float mm) { return store(mm * kMilsPerMm); }
float diameterToRadiusInches(float diameterMm) { return store(diameterMm * kMilsPerMm / 2000); }
float mmToInches(float mm) { return store(mm * kMilsPerMm / 1000); }
float milsToMm(float mils) { return store(mils / kMilsPerMm); }
float mhzToHz(float mhz) { return store(mhz * 1000000.0); }
float pi() {
  static const float value = store(4 * std::atan(1.0));
  return value;
}

float displayRound(float v, int scale) { return store(std::floor(static_cast<double>(v) * scale + 0.5) / scale); }

float wireInductance(float d, float l) {
  double dl = l;
  return store((std::log(dl / d * 4) - kWireEndTerm) * dl * kNhPerMil);
}

LengthSynthesis wireLength(float d, float L) {
  float start = store(std::sqrt(static_cast<double>(L) * d) / kWireStartDivisor);
  return searchLength(start, L, [d](float l) { return wireInductance(d, l); });
}

StrapShape strapShape(float t, float w) {
  StrapShape s;
  if (t > w) std::swap(t, w);
  s.t = t;
  s.w = w;
  s.r = store(static_cast<double>(t) / w);
  s.C = store(kStrapTermThin);
  if (s.r > kStrapRatioWide)
    s.C = store(s.r / 100.0);
  else if (s.r > kStrapRatioThin)
    s.C = store(kStrapTermMiddle);
  return s;
}

float strapInductance(float t, float w, float C, float l) {
  double dl = l;
  return store((std::log(dl / (static_cast<double>(w) + t) * 2) + kStrapTerm + C) * dl * kNhPerMil);
}

LengthSynthesis strapLength(float t, float w, float C, float L) {
  float start = store(std::sqrt((static_cast<double>(w) + t) * L / kStrapStartDivisor));
  return searchLength(start, L, [=](float l) { return strapInductance(t, w, C, l); });
}

float coilInductance(float a, float b, float N) {
  return store(std::pow(static_cast<double>(N) * a, 2) / (a * kCoilRadiusTerm + b * kCoilLengthTerm));
}

float coilTurns(float a, float b, float L) {
  double da = a;
  float K = store(da * da / (da * kCoilRadiusTerm + b * kCoilLengthTerm));
  return store(std::sqrt(static_cast<double>(L) / K));
}

LineFromInductance lineFromInductance(float Z0, float f, float L) {
  LineFromInductance r;
  double p = pi();
  r.x = store(p * f * L / Z0 * kReactanceFactor);
  double x = r.x;
  double q = 1 - x * x;
  // At x = 1 the quotient is infinite and its arctangent a quarter turn.
  double angle = q == 0 ? std::copysign(std::atan(1.0) * 2, x) : std::atan(x / q);
  r.n = store(angle / (p * 2));
  if (r.n < 0) r.n = store(0.25f - static_cast<double>(r.n));
  r.Cs = store(r.n / (static_cast<double>(Z0) * f * kCapacitanceFactor));
  return r;
}

LineFromLength lineFromLength(float Z0, float f, float n) {
  LineFromLength r;
  double p = pi();
  r.X = store(std::tan(p * n * 2) * Z0);
  r.Cs = store(n / (static_cast<double>(Z0) * f * kCapacitanceFactor));
  r.L = store(r.X / (f * p * kReactanceFactor));
  return r;
}

}  // namespace tormelix
