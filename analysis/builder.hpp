// What a builder needs of a made network beyond its values: each part's
// ratings at a power, the network snapped to parts that can be bought and
// where it then matches, and what the parts' tolerances do to the match.
// Every front end (the command line, the page) computes them here, on the
// network's own ladder.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/eseries.hpp"
#include "analysis/ladder.hpp"
#include "analysis/tolerance.hpp"

namespace analysis {

// One part's stresses at the design frequency and the worst of each figure
// over a band (each its own maximum; without a band, those at F).
struct PartRating {
  std::string name;
  PartStress atF;
  PartStress worst;
};

// In the ladder's order, for loadWatts into the load.
std::vector<PartRating> partRatings(const Ladder& ladder, double designHz, std::span<const double> bandHz,
                                    double loadWatts);

// Parts that are not bought (a stray capacitance, a transistor's own) keep
// their values: they are named here.
using FixedParts = std::span<const std::string_view>;

struct SnappedPart {
  std::string name;
  double wanted = 0;  // F or H, as designed
  SeriesPair pair;    // second 0: one part; pair.total() is what is fitted
};

struct SnappedLadder {
  Ladder ladder;                   // the same ladder with the fitted values
  std::vector<SnappedPart> parts;  // the snapped ones, in the ladder's order
  std::string error;               // a value that cannot be snapped
  bool ok() const { return error.empty(); }
};

// Every part but the fixed ones to the nearest series value, or with pairs
// to the nearest parallel pair (capacitors) or series pair (inductors).
SnappedLadder snapLadder(const Ladder& ladder, ESeries series, bool pairs, FixedParts fixed = {});

// Where the ladder matches best near F: the least VSWR over 0.8 F ... 1.25 F,
// found on 241 frequencies evenly spaced in log f, then narrowed by golden
// section between the two neighbours of the least one, to 1e-10 F.
double matchFrequency(const Ladder& ladder, double nearHz);

// The VSWR at F over the tolerances of the parts that are not fixed: the
// worst corner and a seeded Monte Carlo.
struct LadderTolerance {
  CornerResult corners;
  MonteCarloResult monteCarlo;
  bool ok() const { return corners.ok() && monteCarlo.ok(); }
};
LadderTolerance ladderTolerance(const Ladder& ladder, double hz, const Tolerances& tolerances, uint64_t seed,
                                int trials, FixedParts fixed = {});

// The ladder's VSWR at F alone (on the source's resistance, as ladderPoint),
// without its stresses: what the Monte Carlo evaluates a thousand times.
double vswrAt(const Ladder& ladder, double hz);

}  // namespace analysis
