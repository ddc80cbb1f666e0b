// Micro-benchmarks of the coils' modern figures (target: a design in well
// under a millisecond, as the page recomputes it on every entry): the
// inductance from few coarse turns to the most the model takes, and every
// figure of the worked coil.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "analysis/coil.hpp"

namespace {

void BM_InductanceAccurate(benchmark::State& st) {
  const double N = static_cast<double>(st.range(0)) / 2;  // half turns as well
  const double D = 10, p = 0.2 * D * 10 / std::max(N, 1.0), d = p / 2;
  double wobble = 0;
  for (auto _ : st) {
    benchmark::DoNotOptimize(analysis::inductanceAccurate(analysis::windingWithPitch(N, D, p + wobble, d)).L);
    wobble = wobble > 1e-6 ? 0 : wobble + 1e-9;
  }
}
BENCHMARK(BM_InductanceAccurate)->Arg(6)->Arg(200)->Arg(201)->Arg(2000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

void BM_CoilFiguresWorkedCoil(benchmark::State& st) {
  for (auto _ : st) benchmark::DoNotOptimize(analysis::coilFigures({10, 10, analysis::DiameterIs::Mean, 20, 1, 14}).q);
}
BENCHMARK(BM_CoilFiguresWorkedCoil)->Unit(benchmark::kMicrosecond);

}  // namespace
