#include "analysis/ladder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace analysis {

namespace {

// An open circuit's reactance and a short's least impedance: far beyond any
// part's, small enough that a few of them multiplied stay finite.
constexpr double kOpenOhms = 1e18;
constexpr double kShortOhms = 1e-18;

double finiteOr(double v, double fallback) { return std::isfinite(v) ? v : fallback; }

Complex finiteOr(Complex z, Complex fallback) {
  return std::isfinite(z.real()) && std::isfinite(z.imag()) ? z : fallback;
}

bool isShunt(const LadderPart& p) { return p.kind == LadderPart::ShuntC || p.kind == LadderPart::ShuntL; }

// A part's reactance X and loss resistance R = |X| / Q at omega (rad/s); a
// value that is not positive is the part's limit at 0.
struct PartImpedance {
  double R = 0, X = 0;
  Complex z() const { return {R, X}; }
};

PartImpedance partImpedance(const LadderPart& p, double omega) {
  const bool usable = std::isfinite(p.value) && p.value > 0 && std::isfinite(omega) && omega > 0;
  double X = 0;
  if (p.kind == LadderPart::ShuntC || p.kind == LadderPart::SeriesC)
    X = usable ? std::max(-1 / (omega * p.value), -kOpenOhms) : -kOpenOhms;
  else
    X = usable ? std::min(omega * p.value, kOpenOhms) : 0;
  const double R = std::isfinite(p.Q) && p.Q > 0 ? std::fabs(X) / p.Q : 0;
  PartImpedance z{R, X};
  // A shunt part is divided by: never by zero.
  if (std::hypot(z.R, z.X) < kShortOhms) z.R = kShortOhms;
  return z;
}

double omegaOf(double hz) { return 2 * std::numbers::pi * hz; }

double lossDb(double gain) {
  if (!(gain > 0) || !std::isfinite(gain)) return kMaxDb;
  return std::clamp(-10 * std::log10(gain), -kMaxDb, kMaxDb);
}

}  // namespace

double vswrOf(double rho) {
  if (std::isnan(rho)) return kMaxVswr;
  if (!(rho < 1 - 1e-15)) return kMaxVswr;
  return std::min((1 + rho) / (1 - rho), kMaxVswr);
}

double returnLossDbOf(double rho) {
  if (std::isnan(rho)) return 0;
  if (!(rho > 1e-15)) return kMaxDb;
  return std::clamp(-20 * std::log10(rho), -kMaxDb, kMaxDb);
}

LadderPoint ladderPoint(const Ladder& ladder, double hz, double loadWatts) {
  LadderPoint pt;
  pt.hz = hz;
  const double omega = omegaOf(hz);
  const size_t n = ladder.parts.size();
  std::vector<PartImpedance> z(n);
  for (size_t i = 0; i < n; ++i) z[i] = partImpedance(ladder.parts[i], omega);

  // Walked from the load with 1 A into it: the voltage across and current
  // through each part, then the input's voltage and current.
  const Complex ZL = finiteOr(ladder.load, Complex(0, 0));
  Complex V = ZL, I = 1;
  std::vector<Complex> across(n), through(n);
  for (size_t k = n; k-- > 0;) {
    const Complex Zp = z[k].z();
    if (isShunt(ladder.parts[k])) {
      across[k] = V;
      through[k] = V / Zp;
      I += through[k];
    } else {
      across[k] = I * Zp;
      through[k] = I;
      V += across[k];
    }
  }
  pt.zin = finiteOr(V / I, Complex(kOpenOhms, 0));

  const Complex Zs = finiteOr(ladder.source, Complex(0, 0));
  const double Rs = Zs.real();
  const Complex sum = pt.zin + Rs;
  pt.gamma = std::abs(sum) > 0 ? finiteOr((pt.zin - Rs) / sum, Complex(1, 0)) : Complex(1, 0);
  const double rho = std::abs(pt.gamma);
  pt.vswr = vswrOf(rho);
  pt.returnLossDb = returnLossDbOf(rho);

  // Powers for the 1 A: into the load Re ZL, into the ladder Re(V I*), and
  // available from the source |Vs|^2 / (4 Re Zs), Vs = V + I Zs.
  const double loadPower = ZL.real();
  const double inputPower = (V * std::conj(I)).real();
  const double vs2 = std::norm(V + I * Zs);
  pt.transducerLossDb = Rs > 0 && loadPower > 0 ? lossDb(4 * Rs * loadPower / vs2) : kMaxDb;
  pt.dissipativeLossDb = loadPower > 0 ? lossDb(loadPower / inputPower) : kMaxDb;

  const double scale =
      loadPower > 0 && loadWatts > 0 && std::isfinite(loadWatts) ? std::sqrt(loadWatts / loadPower) : 0;
  pt.stress.resize(n);
  for (size_t k = 0; k < n; ++k) {
    const double amps = std::abs(through[k]) * scale;
    PartStress& s = pt.stress[k];
    s.peakVolts = finiteOr(std::numbers::sqrt2 * std::abs(across[k]) * scale, 0);
    s.rmsAmps = finiteOr(amps, 0);
    s.reactiveVar = finiteOr(amps * amps * std::fabs(z[k].X), 0);
    s.dissipatedW = finiteOr(amps * amps * z[k].R, 0);
  }
  return pt;
}

ChainMatrix chainMatrix(const Ladder& ladder, double hz) {
  const double omega = omegaOf(hz);
  ChainMatrix m;
  for (const LadderPart& p : ladder.parts) {
    const Complex Zp = partImpedance(p, omega).z();
    // Right-multiplied by [1 Z; 0 1] for a series part, [1 0; 1/Z 1] for a shunt one.
    if (isShunt(p)) {
      const Complex Y = 1.0 / Zp;
      m.A += m.B * Y;
      m.C += m.D * Y;
    } else {
      m.B += m.A * Zp;
      m.D += m.C * Zp;
    }
  }
  return m;
}

SParameters sParameters(const Ladder& ladder, double hz, double z0) {
  SParameters s{{1, 0}, {0, 0}, {0, 0}, {1, 0}};
  if (!(z0 > 0) || !std::isfinite(z0)) return s;
  const ChainMatrix m = chainMatrix(ladder, hz);
  const Complex Bn = m.B / z0, Cn = m.C * z0;
  const Complex delta = m.A + Bn + Cn + m.D;
  if (!(std::abs(delta) > 0)) return s;
  const Complex det = m.A * m.D - m.B * m.C;
  s.s11 = finiteOr((m.A + Bn - Cn - m.D) / delta, Complex(1, 0));
  s.s12 = finiteOr(2.0 * det / delta, Complex(0, 0));
  s.s21 = finiteOr(2.0 / delta, Complex(0, 0));
  s.s22 = finiteOr((-m.A + Bn - Cn + m.D) / delta, Complex(1, 0));
  return s;
}

std::vector<double> bandByStep(double startHz, double stopHz, double stepHz) {
  if (!std::isfinite(startHz) || !std::isfinite(stopHz) || !std::isfinite(stepHz)) return {};
  if (startHz < 0 || stopHz < startHz || !(stepHz > 0)) return {};
  const double steps = std::floor((stopHz - startHz) / stepHz + 1e-6);
  if (!(steps + 1 <= kMaxBandPoints)) return {};
  const int n = static_cast<int>(steps) + 1;
  std::vector<double> hz(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) hz[static_cast<size_t>(i)] = startHz + i * stepHz;
  // A last step that lands on STOP but for rounding is STOP.
  if (std::fabs(hz.back() - stopHz) <= stepHz * 1e-6) hz.back() = stopHz;
  return hz;
}

std::vector<double> bandByPoints(double startHz, double stopHz, int points) {
  if (!std::isfinite(startHz) || !std::isfinite(stopHz) || startHz < 0 || stopHz < startHz) return {};
  if (points < 1 || points > kMaxBandPoints) return {};
  if (points == 1) return {startHz};
  std::vector<double> hz(static_cast<size_t>(points));
  const double span = stopHz - startHz;
  for (int i = 0; i < points; ++i) hz[static_cast<size_t>(i)] = startHz + span * i / (points - 1);
  hz.back() = stopHz;
  return hz;
}

std::vector<LadderPoint> bandResponse(const Ladder& ladder, const std::vector<double>& hz, double loadWatts) {
  std::vector<LadderPoint> rows;
  rows.reserve(hz.size());
  for (double f : hz) rows.push_back(ladderPoint(ladder, f, loadWatts));
  return rows;
}

}  // namespace analysis
