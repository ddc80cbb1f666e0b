// The analysis of a made design: a pinet network's band response over 1000
// points (target 2 ms) and the SVG plot of it (target 5 ms).
#include <benchmark/benchmark.h>

#include "analysis/ladder.hpp"
#include "analysis/svg_plot.hpp"
#include "pinet/design.hpp"

namespace {

// The worked pinet design, 2000 to 50 ohm at Q 12 on 7 MHz, from its own design code.
analysis::Ladder pinetLadder() {
  using numeric::Real48;
  const pinet::PiReactanceResult r = pinet::piReactances({Real48(2000), Real48(50), Real48(12)});
  const pinet::Components c = pinet::componentValues(r, Real48(7));
  return {2000,
          {{analysis::LadderPart::ShuntC, "C1", c.C1.toDouble(), 0},
           {analysis::LadderPart::SeriesL, "L1", c.L1.toDouble(), 0},
           {analysis::LadderPart::ShuntC, "C2", c.C2.toDouble(), 0}},
          50};
}

void BM_PinetBand1000(benchmark::State& st) {
  const analysis::Ladder ladder = pinetLadder();
  for (auto _ : st) {
    const std::vector<double> hz = analysis::bandByPoints(6.65e6, 7.35e6, 1000);
    benchmark::DoNotOptimize(analysis::bandResponse(ladder, hz, 1000));
  }
}
BENCHMARK(BM_PinetBand1000)->Unit(benchmark::kMicrosecond);

void BM_PinetBandSvg1000(benchmark::State& st) {
  const auto rows = analysis::bandResponse(pinetLadder(), analysis::bandByPoints(6.65e6, 7.35e6, 1000), 1000);
  size_t bytes = 0;
  for (auto _ : st) {
    const std::string svg =
        analysis::xyPlotSvg(analysis::bandPlot(rows, analysis::BandQuantity::Vswr, "pinet", 7e6, 6.65e6, 7.35e6));
    bytes = svg.size();
    benchmark::DoNotOptimize(svg);
  }
  st.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PinetBandSvg1000)->Unit(benchmark::kMicrosecond);

void BM_PinetSmithSvg1000(benchmark::State& st) {
  const auto rows = analysis::bandResponse(pinetLadder(), analysis::bandByPoints(6.65e6, 7.35e6, 1000), 1000);
  for (auto _ : st)
    benchmark::DoNotOptimize(analysis::smithChartSvg(analysis::bandSmithChart(rows, "pinet", 2000, 7e6)));
}
BENCHMARK(BM_PinetSmithSvg1000)->Unit(benchmark::kMicrosecond);

}  // namespace
