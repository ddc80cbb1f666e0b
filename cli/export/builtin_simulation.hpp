// --simulate without nec2c: the antenna of a NEC-2 deck solved by the suite's
// own method-of-moments solver (analysis/yagi_solver), with the figures a
// nec2c run of the deck gives, measured the same way.
#pragma once

#include <vector>

#include "cli/export/nec_deck.hpp"
#include "cli/export/simulate.hpp"

namespace analysis {
struct YagiModel;
}

namespace rfexport {

// The solver's model of the antenna: mm to m, the same wires and feed.
analysis::YagiModel yagiModel(const NecAntenna& antenna);

// The figures at the antenna's frequency; Failed, with the solver's reason
// naming the element, when it cannot be solved. z0: the line of the VSWR
// figure `vswr` (vswr50 stays on 50 ohms).
NecSimulation simulateBuiltin(const NecAntenna& antenna, double z0 = 50);

// One row per frequency from startMHz to stopMHz (included, within a
// thousandth of a step) in steps of stepMHz.
struct NecBandRow {
  double frequencyMHz = 0;
  NecFigures figures;
};
struct NecBandSimulation {
  SimStatus status = SimStatus::Failed;
  std::string message;  // empty when Ok
  std::vector<NecBandRow> rows;
};
NecBandSimulation simulateBuiltinBand(const NecAntenna& antenna, double startMHz, double stopMHz, double stepMHz,
                                      double z0 = 50);

}  // namespace rfexport
