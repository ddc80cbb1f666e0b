// Micro-benchmarks of the analyses' pure parts: the tolerance Monte Carlo
// (target: 1000 trials of a three-part network in at most 10 ms, with the
// closed-form stand-in and with pinet's own design on the ladder analysis
// that the command line's --tolerance runs), the
// worst-case corners and the preferred-value pair search (thousands of
// snaps a second at least).
#include <benchmark/benchmark.h>

#include <complex>
#include <numbers>
#include <vector>

#include "analysis/builder.hpp"
#include "analysis/eseries.hpp"
#include "analysis/ladder.hpp"
#include "analysis/tolerance.hpp"
#include "pinet/design.hpp"

namespace {

using analysis::PartKind;
using analysis::TolerancePart;

// pinet's worked design: 2000 ohm to 50 ohm at 7 MHz, Q 12.
const std::vector<TolerancePart> kPi = {{PartKind::Capacitor, 120.938050907e-12},
                                        {PartKind::Inductor, 4.77937383104e-6},
                                        {PartKind::Capacitor, 619.218869733e-12}};

// The VSWR at the source of C1 - L1 - C2 into RL, in closed form: a
// stand-in for the ladder analysis, as cheap as a three-part one will be.
double piVswr(std::span<const double> v) {
  using Z = std::complex<double>;
  const double w = 2 * std::numbers::pi * 7e6, Rs = 2000, RL = 50;
  const Z j(0, 1);
  Z z = 1.0 / (1.0 / RL + j * w * v[2]);
  z += j * w * v[1];
  z = 1.0 / (1.0 / z + j * w * v[0]);
  const double g = std::abs((z - Rs) / (z + Rs));
  return (1 + g) / (1 - g);
}

void BM_MonteCarlo1000ThreeParts(benchmark::State& st) {
  uint64_t seed = 1;
  for (auto _ : st) {
    auto r = analysis::monteCarlo(kPi, analysis::Tolerances{0.05, 0.05}, piVswr, seed++, 1000);
    benchmark::DoNotOptimize(r.percentile95);
  }
}
BENCHMARK(BM_MonteCarlo1000ThreeParts)->Unit(benchmark::kMillisecond);

// pinet's worked design from its own design code, as the ladder analysis sees it.
analysis::Ladder pinetDesignLadder() {
  using numeric::Real48;
  const pinet::PiReactanceResult r = pinet::piReactances({Real48(2000), Real48(50), Real48(12)});
  const pinet::Components c = pinet::componentValues(r, Real48(7));
  return {2000,
          {{analysis::LadderPart::ShuntC, "C1", c.C1.toDouble(), 0},
           {analysis::LadderPart::SeriesL, "L1", c.L1.toDouble(), 0},
           {analysis::LadderPart::ShuntC, "C2", c.C2.toDouble(), 0}},
          50};
}

// The whole of --tolerance 5 on that design: its eight corners and 1000
// trials, each the ladder's own VSWR at F.
void BM_MonteCarlo1000PinetLadder(benchmark::State& st) {
  const analysis::Ladder ladder = pinetDesignLadder();
  uint64_t seed = 1;
  for (auto _ : st) {
    auto r = analysis::ladderTolerance(ladder, 7e6, analysis::Tolerances{0.05, 0.05}, seed++, 1000);
    benchmark::DoNotOptimize(r.monteCarlo.percentile95);
  }
}
BENCHMARK(BM_MonteCarlo1000PinetLadder)->Unit(benchmark::kMillisecond);

void BM_WorstCornerEightParts(benchmark::State& st) {
  std::vector<TolerancePart> ladder;
  for (int i = 0; i < 8; ++i) ladder.push_back(kPi[static_cast<size_t>(i % 3)]);
  for (auto _ : st) {
    auto r = analysis::worstCorner(ladder, analysis::Tolerances{}, piVswr);
    benchmark::DoNotOptimize(r.worstFigure);
  }
}
BENCHMARK(BM_WorstCornerEightParts)->Unit(benchmark::kMicrosecond);

void BM_SnapPairE96(benchmark::State& st) {
  double wanted = 120.938050907e-12;
  for (auto _ : st) {
    benchmark::DoNotOptimize(analysis::snapPair(wanted, analysis::ESeries::E96));
    wanted *= 1.000731;
    if (wanted > 1e-9) wanted = 120.938050907e-12;
  }
}
BENCHMARK(BM_SnapPairE96)->Unit(benchmark::kMicrosecond);

void BM_SnapE24(benchmark::State& st) {
  double wanted = 4.77937383104e-6;
  for (auto _ : st) {
    benchmark::DoNotOptimize(analysis::snapToSeries(wanted, analysis::ESeries::E24));
    wanted *= 1.000731;
    if (wanted > 1e-4) wanted = 4.77937383104e-6;
  }
}
BENCHMARK(BM_SnapE24);

}  // namespace
