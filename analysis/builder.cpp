#include "analysis/builder.hpp"

#include <algorithm>
#include <cmath>

namespace analysis {

namespace {

bool isFixed(const LadderPart& p, FixedParts fixed) {
  return std::find(fixed.begin(), fixed.end(), std::string_view(p.name)) != fixed.end();
}

bool isCapacitor(const LadderPart& p) { return p.kind == LadderPart::ShuntC || p.kind == LadderPart::SeriesC; }

// The indices of the parts a builder buys: present (a value above 0) and not fixed.
std::vector<size_t> boughtParts(const Ladder& ladder, FixedParts fixed) {
  std::vector<size_t> idx;
  for (size_t i = 0; i < ladder.parts.size(); ++i)
    if (ladder.parts[i].value > 0 && !isFixed(ladder.parts[i], fixed)) idx.push_back(i);
  return idx;
}

}  // namespace

std::vector<PartRating> partRatings(const Ladder& ladder, double designHz, std::span<const double> bandHz,
                                    double loadWatts) {
  const LadderPoint atF = ladderPoint(ladder, designHz, loadWatts);
  std::vector<PartRating> ratings;
  for (size_t i = 0; i < ladder.parts.size(); ++i)
    ratings.push_back({ladder.parts[i].name, atF.stress[i], atF.stress[i]});
  for (double hz : bandHz) {
    const LadderPoint p = ladderPoint(ladder, hz, loadWatts);
    for (size_t i = 0; i < ratings.size(); ++i) {
      PartStress& w = ratings[i].worst;
      const PartStress& s = p.stress[i];
      w.peakVolts = std::max(w.peakVolts, s.peakVolts);
      w.rmsAmps = std::max(w.rmsAmps, s.rmsAmps);
      w.reactiveVar = std::max(w.reactiveVar, s.reactiveVar);
      w.dissipatedW = std::max(w.dissipatedW, s.dissipatedW);
    }
  }
  return ratings;
}

SnappedLadder snapLadder(const Ladder& ladder, ESeries series, bool pairs, FixedParts fixed) {
  SnappedLadder s;
  s.ladder = ladder;
  for (size_t i : boughtParts(ladder, fixed)) {
    LadderPart& p = s.ladder.parts[i];
    SnappedPart part{p.name, p.value, {}};
    if (pairs) {
      const std::optional<SeriesPair> pair = snapPair(p.value, series);
      if (pair) part.pair = *pair;
    } else if (const std::optional<double> v = snapToSeries(p.value, series)) {
      part.pair.first = *v;
    }
    if (!(part.pair.first > 0)) {
      s.error = p.name + " cannot be snapped to " + std::string(seriesName(series));
      return s;
    }
    p.value = part.pair.total();
    s.parts.push_back(part);
  }
  return s;
}

double vswrAt(const Ladder& ladder, double hz) {
  const ChainMatrix m = chainMatrix(ladder, hz);
  const Complex ZL = ladder.load;
  const double Rs = ladder.source.real();
  const Complex zin = (m.A * ZL + m.B) / (m.C * ZL + m.D);
  const Complex sum = zin + Rs;
  if (!(std::abs(sum) > 0) || !std::isfinite(zin.real()) || !std::isfinite(zin.imag())) return kMaxVswr;
  // On the source's resistance, as ladderPoint takes it.
  return vswrOf(std::abs((zin - Rs) / sum));
}

double matchFrequency(const Ladder& ladder, double nearHz) {
  constexpr int kPoints = 241;
  const double lo = std::log(0.8 * nearHz), hi = std::log(1.25 * nearHz);
  auto at = [&](int i) { return std::exp(lo + (hi - lo) * i / (kPoints - 1)); };
  int best = 0;
  double bestVswr = vswrAt(ladder, at(0));
  for (int i = 1; i < kPoints; ++i) {
    const double v = vswrAt(ladder, at(i));
    if (v < bestVswr) {
      bestVswr = v;
      best = i;
    }
  }
  // Golden section over the bracket; the VSWR is unimodal between two
  // neighbours of the least point of a scan this fine.
  double a = at(std::max(best - 1, 0)), b = at(std::min(best + 1, kPoints - 1));
  const double r = (std::sqrt(5.0) - 1) / 2;
  double c = b - r * (b - a), d = a + r * (b - a);
  double fc = vswrAt(ladder, c), fd = vswrAt(ladder, d);
  while (b - a > 1e-10 * nearHz) {
    if (fc <= fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - r * (b - a);
      fc = vswrAt(ladder, c);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + r * (b - a);
      fd = vswrAt(ladder, d);
    }
  }
  return (a + b) / 2;
}

LadderTolerance ladderTolerance(const Ladder& ladder, double hz, const Tolerances& tolerances, uint64_t seed,
                                int trials, FixedParts fixed) {
  const std::vector<size_t> idx = boughtParts(ladder, fixed);
  std::vector<TolerancePart> parts;
  for (size_t i : idx)
    parts.push_back({isCapacitor(ladder.parts[i]) ? PartKind::Capacitor : PartKind::Inductor, ladder.parts[i].value});
  Ladder trial = ladder;
  const FigureOfMerit figure = [&](std::span<const double> values) {
    for (size_t k = 0; k < idx.size(); ++k) trial.parts[idx[k]].value = values[k];
    return vswrAt(trial, hz);
  };
  LadderTolerance t;
  t.corners = worstCorner(parts, tolerances, figure);
  t.monteCarlo = monteCarlo(parts, tolerances, figure, seed, trials);
  return t;
}

}  // namespace analysis
