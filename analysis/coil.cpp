#include "analysis/coil.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace analysis {

namespace {

constexpr double kMaxTurns = 1e6;
constexpr double kInchMm = 25.4;

bool positive(double v) { return std::isfinite(v) && v > 0; }

// K(k) and E(k) by the arithmetic-geometric mean, from k and k' = sqrt(1 - k^2)
// given separately, so that a modulus near 1 keeps its digits.
struct Elliptic {
  double K, E;
};
Elliptic completeElliptic(double k, double kp) {
  double a = 1, b = kp, c = k;
  double sum = c * c / 2;  // sum of 2^(n-1) c_n^2
  double weight = 0.5;
  // Convergence is quadratic: once c is below 1e-10 of a the next would be
  // below 1e-20, and a finer test could wait for ever on a last unit of
  // rounding while the weighted sum grows.
  for (int i = 0; i < 64 && std::fabs(c) > 1e-10 * a; ++i) {
    const double an = (a + b) / 2;
    c = (a - b) / 2;
    b = std::sqrt(a * b);
    a = an;
    weight *= 2;
    sum += weight * c * c;
  }
  const double K = kPi / (2 * a);
  return {K, K * (1 - sum)};
}

// ln(k p / g): the mutual inductance of two strips of the pitch's width k
// pitches apart less that of two loops at the same distance, over mu0 R, as
// Rosa took it for a pitch small against the radius; g the strips' mean
// distance. Its series for large k keeps the digits the second
// difference of x^2 ln x would lose.
double stripExcess(int k) {
  if (k < 8) {
    const double kk = k, a = kk + 1, b = kk - 1;
    const double lnG = (a * a * std::log(a) + (b > 0 ? b * b * std::log(b) : 0) - 2 * kk * kk * std::log(kk)) / 2 - 1.5;
    return std::log(kk) - lnG;
  }
  const double u = 1.0 / (double(k) * k);
  return u * (1.0 / 12 + u * (1.0 / 60 + u * (1.0 / 168 + u * (1.0 / 360 + u / 660))));
}

double wholeTurnsB(long n) {
  double sum = 0;
  for (long k = 1; k < n; ++k) sum += double(n - k) * stripExcess(static_cast<int>(k));
  return n > 0 ? 2 * sum / double(n) : 0;
}

// Pairs of turns up to this many pitches apart are taken as they are; beyond
// it Rosa's series stands (there the strips and the turns differ by less
// than 1e-5 of a turn's own inductance) and is summed in closed form.
constexpr long kExactPairs = 128;

// Sum of k^-s for k from m on (s >= 2), by Euler-Maclaurin: m is past the
// exact pairs, so three derivative terms leave nothing.
double powerTail(int s, double m) {
  const double ms = std::pow(m, -s);
  return m * ms / (s - 1) + ms / 2 + s * ms / (12 * m) - s * (s + 1) * (s + 2) * ms / (720 * m * m * m) +
         s * (s + 1) * (s + 2) * (s + 3) * (s + 4) * ms / (30240 * std::pow(m, 5));
}

// The digamma function for large x, for the harmonic part of the same sum.
double digamma(double x) {
  const double u = 1 / (x * x);
  return std::log(x) - 1 / (2 * x) - u * (1.0 / 12 - u * (1.0 / 120 - u / 252));
}

// Sum over k from kExactPairs + 1 to n - 1 of (n - k) times Rosa's series
// term u/12 + u^2/60 + u^3/168 (u = 1/k^2).
double seriesTail(long n) {
  if (n <= kExactPairs + 1) return 0;
  const double from = kExactPairs + 1, to = double(n), N = double(n);
  const auto between = [&](int s) { return powerTail(s, from) - powerTail(s, to); };
  const double harmonic = digamma(to) - digamma(from);
  const double c[] = {1.0 / 12, 1.0 / 60, 1.0 / 168};
  double sum = c[0] * (N * between(2) - harmonic);
  for (int j = 2; j <= 3; ++j) sum += c[j - 1] * (N * between(2 * j) - between(2 * j - 1));
  return sum;
}

// Over mu0 R: two coaxial circles of diameter D a distance z apart, by
// Maxwell's formula.
double turnMutual(double D, double z) {
  const double root = std::hypot(D, z);
  const double k = D / root, kp = z / root;
  const Elliptic e = completeElliptic(k, kp);
  return (2 / k - k) * e.K - 2 / k * e.E;
}

// B for whole n from the pairs' terms t[k] (k = 1 .. min(n - 1, kExactPairs)).
double turnsB(long n, const double* t) {
  if (n < 2) return 0;
  double sum = 0;
  for (long k = 1; k < n && k <= kExactPairs; ++k) sum += double(n - k) * t[k];
  return 2 * (sum + seriesTail(n)) / double(n);
}

}  // namespace

std::string_view faultReason(Fault f) {
  switch (f) {
    case Fault::None: return "";
    case Fault::NonPositive: return "every turns count, dimension and frequency must be above 0";
    case Fault::TooFewTurns: return "a winding needs at least one turn";
    case Fault::TooManyTurns: return "more than 1e6 turns is beyond the model";
    case Fault::PitchBelowWire: return "the pitch is less than the wire diameter: the turns would overlap";
    case Fault::WireThickerThanCoil: return "the wire is as thick as the coil's mean diameter or thicker";
    case Fault::HelixWiderThanShield: return "the helix is as wide as its shield or wider";
    case Fault::HelixLongerThanShield: return "the helix is longer than its shield";
  }
  return "";
}

Winding windingWithPitch(double N, double D, double pitch, double d) { return {N, D, N * pitch, d}; }

Fault checkWinding(const Winding& w) {
  if (!positive(w.N) || !positive(w.D) || !positive(w.length) || !positive(w.d)) return Fault::NonPositive;
  if (w.N < 1) return Fault::TooFewTurns;
  if (w.N > kMaxTurns) return Fault::TooManyTurns;
  // A close-wound coil given by its length may round its pitch a unit below the wire.
  if (w.pitch() < w.d * (1 - 1e-12)) return Fault::PitchBelowWire;
  if (w.d >= w.D) return Fault::WireThickerThanCoil;
  return Fault::None;
}

double nagaokaCoefficient(double x) {
  // Long coils: the series 1 - 4x/(3 pi) + x^2/8 - x^4/64 (good to 1e-12 here),
  // where K - E would lose digits.
  if (x < 0.02) return 1 - 4 * x / (3 * kPi) + x * x / 8 - x * x * x * x / 64;
  // Short sheets (a turn's strip): Lorenz's series in 1/x^2 (good to 1e-15
  // here), where E - k would lose digits.
  if (x > 30) {
    const double lg = std::log(4 * x), u = 1 / (x * x);
    return 2 / (kPi * x) *
           (lg - 0.5 + u / 8 * (lg + 0.25) - u * u / 64 * (lg - 2.0 / 3) + u * u * u * 10 / 2048 * (lg - 109.0 / 120));
  }
  const double root = std::sqrt(1 + x * x);
  const double k = x / root, kp = 1 / root;
  const Elliptic e = completeElliptic(k, kp);
  return 4 / (3 * kPi * kp) * ((kp * kp) / (k * k) * (e.K - e.E) + e.E - k);
}

double rosaSelfCorrection(double pitchOverWire) { return 1.5 - std::log(2 * pitchOverWire); }

double rosaMutualCorrection(double N) {
  if (!(N >= 1)) return 0;
  const double lower = std::floor(N);
  const double Blow = wholeTurnsB(static_cast<long>(lower));
  if (N == lower) return Blow;
  return Blow + (N - lower) * (wholeTurnsB(static_cast<long>(lower) + 1) - Blow);
}

double turnSelfCorrection(const Winding& w) {
  if (checkWinding(w) != Fault::None) return 0;
  const double DOverPitch = w.D / w.pitch();
  const double strip = kPi / 2 * DOverPitch * nagaokaCoefficient(DOverPitch);
  return strip - (std::log(8 * w.D / w.d) - 2);
}

double turnMutualCorrection(const Winding& w) {
  if (checkWinding(w) != Fault::None) return 0;
  const long lower = static_cast<long>(std::floor(w.N));
  const long upper = w.N > double(lower) ? lower + 1 : lower;
  const double p = w.pitch(), DOverPitch = w.D / p;
  // t[k]: the strips k pitches apart (the second difference of the sheet's
  // self-inductance at k - 1, k and k + 1 pitches) less their turns.
  double t[kExactPairs + 1] = {};
  double below = 0, here = nagaokaCoefficient(DOverPitch);  // j kL(D / (j p)) at j = k - 1, k
  for (long k = 1; k < upper && k <= kExactPairs; ++k) {
    const double above = double(k + 1) * nagaokaCoefficient(DOverPitch / double(k + 1));
    const double strips = kPi / 4 * DOverPitch * (above + below - 2 * here);
    t[k] = strips - turnMutual(w.D, double(k) * p);
    below = here;
    here = above;
  }
  const double B = turnsB(lower, t);
  return upper == lower ? B : B + (w.N - double(lower)) * (turnsB(upper, t) - B);
}

InductanceFigures inductanceAccurate(const Winding& w) {
  InductanceFigures out;
  out.fault = checkWinding(w);
  if (!out.ok()) return out;
  const double R = w.D / 2000;  // m
  const double l = w.length / 1000;
  out.kL = nagaokaCoefficient(w.D / w.length);
  out.sheet = kMu0 * kPi * R * R * w.N * w.N / l * out.kL;
  out.A = turnSelfCorrection(w);
  out.B = turnMutualCorrection(w);
  out.L = out.sheet - kMu0 * R * w.N * (out.A + out.B);
  return out;
}

namespace {

// Medhurst's table, l/D from 1 to 5 in steps of 0.5.
constexpr double kMedhurstH[] = {0.46, 0.47, 0.50, 0.56, 0.61, 0.67, 0.72, 0.77, 0.81};

double threeTermH(double x) { return 0.1126 * x + 0.08 + 0.27 / std::sqrt(x); }

}  // namespace

double medhurstH(double x) {
  // Beyond the table the fit's shape, scaled to meet the table at its end.
  if (x <= 1) return threeTermH(x) * kMedhurstH[0] / threeTermH(1);
  if (x >= 5) return threeTermH(x) * kMedhurstH[8] / threeTermH(5);
  const double position = (x - 1) / 0.5;
  const int i = std::min(static_cast<int>(position), 7);
  return kMedhurstH[i] + (position - i) * (kMedhurstH[i + 1] - kMedhurstH[i]);
}

SelfCapacitanceFigures selfCapacitance(const Winding& w) {
  SelfCapacitanceFigures out;
  const InductanceFigures L = inductanceAccurate(w);
  out.fault = L.fault;
  if (!out.ok()) return out;
  const double x = w.length / w.D;
  out.inFitRange = x >= 0.1 && x <= 50;
  out.C = medhurstH(x) * (w.D / 10) * 1e-12;
  out.srf = 1 / (2 * kPi * std::sqrt(L.L * out.C));
  return out;
}

double dowellFactor(double Delta) {
  if (Delta < 1e-2) return 1 + 4 * std::pow(Delta, 4) / 45;
  // Past 20 the hyperbolic terms are the whole of it.
  if (Delta > 20) return Delta;
  const double t = 2 * Delta;
  return Delta * (std::sinh(t) + std::sin(t)) / (std::cosh(t) - std::cos(t));
}

LossFigures coilLosses(const Winding& w, double f) {
  LossFigures out;
  out.fault = positive(f) ? checkWinding(w) : Fault::NonPositive;
  if (!out.ok()) return out;
  const double delta = std::sqrt(kCopperResistivity / (kPi * f * kMu0));  // m
  const double d = w.d / 1000, p = w.pitch() / 1000, D = w.D / 1000;
  out.skinDepth = delta * 1000;
  const double wireLength = w.N * std::hypot(kPi * D, p);
  out.Rdc = kCopperResistivity * wireLength / (kPi * d * d / 4);
  const double h = std::sqrt(kPi) / 2 * d;  // the square conductor of the same area
  const double eta = h / p;
  const double factor = std::fmax(dowellFactor(h / delta * std::sqrt(eta)), d / (4 * delta));
  out.esr = out.Rdc * factor;
  const InductanceFigures L = inductanceAccurate(w);
  out.q = 2 * kPi * f * L.L / out.esr;
  const SelfCapacitanceFigures C = selfCapacitance(w);
  out.aboveSrf = f >= C.srf;
  return out;
}

HelixFigures helicalResonator(const HelicalResonator& h) {
  HelixFigures out;
  if (!positive(h.N) || !positive(h.d) || !positive(h.b) || !positive(h.D) || !positive(h.H))
    out.fault = Fault::NonPositive;
  else if (h.d >= h.D)
    out.fault = Fault::HelixWiderThanShield;
  else if (h.b > h.H)
    out.fault = Fault::HelixLongerThanShield;
  if (!out.ok()) return out;
  const double De = (h.shield == Shield::Square ? 1.2 : 1.0) * h.D / kInchMm;  // inches
  const double f0 = 1908 / (h.N * De);                                         // MHz
  out.f0 = f0 * 1e6;
  out.Qu = 50 * De * std::sqrt(f0);
  const double ratio = h.d / (De * kInchMm), slender = h.b / h.d;
  out.classicalProportions = ratio >= 0.45 && ratio <= 0.65 && slender >= 1 && slender <= 2.5;
  out.diameterRatio = ratio;
  out.lengthRatio = slender;
  return out;
}

CoilFigures coilFigures(const CoilFigureInputs& in) {
  CoilFigures out;
  const double D = in.diameterIs == DiameterIs::Inner ? in.diameterMm + in.wireMm : in.diameterMm;
  const Winding w{in.turns, D, in.lengthMm, in.wireMm};
  out.fault = checkWinding(w);
  if (out.ok() && (in.freqMhz < 0 || !std::isfinite(in.freqMhz))) out.fault = Fault::NonPositive;
  if (!out.ok()) return out;
  const InductanceFigures L = inductanceAccurate(w);
  const SelfCapacitanceFigures C = selfCapacitance(w);
  out.lAccurateUh = L.L * 1e6;
  out.selfCapacitancePf = C.C * 1e12;
  out.srfMhz = C.srf / 1e6;
  out.lengthOverDiameter = w.length / w.D;
  out.inMedhurstTable = out.lengthOverDiameter >= 1 && out.lengthOverDiameter <= 5;
  out.inFitRange = C.inFitRange;
  if (in.freqMhz > 0) {
    const LossFigures loss = coilLosses(w, in.freqMhz * 1e6);
    out.withFrequency = true;
    out.q = loss.q;
    out.esrOhm = loss.esr;
    out.aboveSrf = loss.aboveSrf;
  }
  return out;
}

namespace {

// A figure in a sentence, to the digits a reader needs.
std::string shortly(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

}  // namespace

std::vector<std::string> coilWarnings(const CoilFigures& c) {
  std::vector<std::string> out;
  if (!c.ok()) return out;
  if (c.withFrequency && c.aboveSrf)
    out.push_back("the frequency is at or above the srf (" + shortly(c.srfMhz) +
                  " MHz): the winding is no inductance there, and q and esr mean little");
  const std::string ratio = "length/diameter " + shortly(c.lengthOverDiameter);
  if (!c.inFitRange)
    out.push_back(ratio +
                  " is far outside Medhurst's table (1 to 5) and its fit (0.1 to 50): self_capacitance and "
                  "srf are rough estimates");
  else if (!c.inMedhurstTable)
    out.push_back(ratio +
                  " is outside Medhurst's table (1 to 5): self_capacitance is from the fitted curve, to "
                  "about 5 %");
  return out;
}

std::vector<std::string> helixWarnings(const HelixFigures& h) {
  std::vector<std::string> out;
  if (h.ok() && !h.classicalProportions)
    out.push_back("the helix is far from the classical proportions (d/D " + shortly(h.diameterRatio) + ", b/d " +
                  shortly(h.lengthRatio) +
                  "; the design equations are made for 0.45 to 0.65 and 1 to 2.5): f_resonant and qu_model are rough");
  return out;
}

}  // namespace analysis
