// A design's network as the analysis ladder: the same parts, in the same
// order, between its source and load resistances.
#pragma once

#include "analysis/ladder.hpp"
#include "cli/export/netlist.hpp"

namespace rfexport {

// Lossless unless unloaded Q's are given (0: lossless); the inductors take
// inductorQ, the capacitors capacitorQ.
analysis::Ladder analysisLadder(const Network& network, double inductorQ = 0, double capacitorQ = 0);

}  // namespace rfexport
