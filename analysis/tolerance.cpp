#include "analysis/tolerance.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace analysis {
namespace {

uint64_t splitmix64(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

double toleranceOf(const TolerancePart& p, const Tolerances& t) {
  return p.kind == PartKind::Capacitor ? t.capacitor : t.inductor;
}

ToleranceError check(std::span<const TolerancePart> parts, const Tolerances& t) {
  if (parts.empty()) return ToleranceError::NoParts;
  for (const TolerancePart& p : parts)
    if (!std::isfinite(p.nominal) || p.nominal <= 0) return ToleranceError::BadNominal;
  for (double tol : {t.capacitor, t.inductor})
    if (!(tol >= 0 && tol < 1)) return ToleranceError::BadTolerance;
  return ToleranceError::None;
}

// Larger is worse; no figure at all is the worst of all.
double badness(double figure) { return std::isfinite(figure) ? figure : std::numeric_limits<double>::infinity(); }

}  // namespace

Xoshiro256::Xoshiro256(uint64_t seed) {
  for (uint64_t& s : s_) s = splitmix64(seed);
}

uint64_t Xoshiro256::next() {
  const uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

CornerResult worstCorner(std::span<const TolerancePart> parts, const Tolerances& tolerances,
                         const FigureOfMerit& figure) {
  CornerResult r;
  r.error = check(parts, tolerances);
  if (r.error == ToleranceError::None && parts.size() > static_cast<size_t>(kMaxCornerParts))
    r.error = ToleranceError::TooManyParts;
  if (!r.ok()) return r;

  const size_t n = parts.size();
  std::vector<double> values(n);
  for (size_t i = 0; i < n; ++i) values[i] = parts[i].nominal;
  r.nominalFigure = badness(figure(values));

  const uint32_t corners = uint32_t{1} << n;
  for (uint32_t corner = 0; corner < corners; ++corner) {
    for (size_t i = 0; i < n; ++i) {
      double t = toleranceOf(parts[i], tolerances);
      values[i] = parts[i].nominal * ((corner >> i) & 1 ? 1 + t : 1 - t);
    }
    double f = badness(figure(values));
    if (corner == 0 || f > r.worstFigure) {
      r.worstFigure = f;
      r.worstCorner = corner;
      r.worstValues = values;
    }
  }
  return r;
}

MonteCarloResult monteCarlo(std::span<const TolerancePart> parts, const Tolerances& tolerances,
                            const FigureOfMerit& figure, uint64_t seed, int trials) {
  MonteCarloResult r;
  r.error = check(parts, tolerances);
  if (r.ok() && trials <= 0) r.error = ToleranceError::NoTrials;
  if (!r.ok()) return r;

  const size_t n = parts.size();
  std::vector<double> values(n), figures(static_cast<size_t>(trials));
  Xoshiro256 random(seed);
  for (int trial = 0; trial < trials; ++trial) {
    for (size_t i = 0; i < n; ++i) {
      double t = toleranceOf(parts[i], tolerances);
      values[i] = parts[i].nominal * (1 + t * (2 * random.uniform() - 1));
    }
    double f = badness(figure(values));
    figures[static_cast<size_t>(trial)] = f;
    if (trial == 0 || f > r.worstFigure) {
      r.worstFigure = f;
      r.worstTrial = trial;
      r.worstValues = values;
    }
  }
  r.trials = trials;
  // Nearest rank: ceil(0.95 N), in integers so that no rounding moves it.
  const size_t rank = (static_cast<size_t>(trials) * 95 + 99) / 100;
  std::nth_element(figures.begin(), figures.begin() + static_cast<std::ptrdiff_t>(rank - 1), figures.end());
  r.percentile95 = figures[rank - 1];
  return r;
}

}  // namespace analysis
