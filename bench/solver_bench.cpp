// The built-in antenna solver against nec2c on the same 40-element qelvo
// design (144 MHz): whole runs, the solver's simulateBuiltin against nec2c
// started on the deck (fork, exec, its files written and read). Medians of 5;
// target: the solver in at most a fifth of nec2c's time.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "cli/export/builtin_simulation.hpp"
#include "cli/export/nec_deck.hpp"
#include "cli/export/run_tool.hpp"
#include "cli/export/simulate.hpp"

namespace {

template <class F>
double medianMs(F f) {
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  return ms[2];
}

}  // namespace

int main() {
  auto m = rfexport::qelvoAntenna({144, 40, 20, 1, 10, 8});
  if (!m) return 1;
  const std::string deck = rfexport::necDeck(m->antenna);
  rfexport::NecSimulation own;
  const double builtin = medianMs([&] { own = rfexport::simulateBuiltin(m->antenna); });
  std::printf("40-element Yagi, 144 MHz: built-in solver %.1f ms (%d unknowns)\n", builtin, [&] {
    int n = 0;
    for (int s : own.figures.segments) n += s / 2;
    return n;
  }());
  if (rfexport::findOnPath("nec2c").empty()) {
    std::printf("nec2c is not installed: no comparison\n");
    return 0;
  }
  rfexport::NecSimulation nec;
  const double external = medianMs([&] { nec = rfexport::simulateNec(deck, {120}); });
  std::printf("nec2c on the same deck %.1f ms; ratio %.3f (target 0.2)\n", external, builtin / external);
  std::printf("gain dBi %.2f / %.2f, feed %.1f%+.1f / %.1f%+.1f ohm (built-in / nec2c)\n", own.figures.gainDbi,
              nec.figures.gainDbi, own.figures.feed.real(), own.figures.feed.imag(), nec.figures.feed.real(),
              nec.figures.feed.imag());
  return 0;
}
