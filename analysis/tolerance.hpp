// What the parts' tolerances do to a network: the worst case over every
// corner, and a seeded Monte Carlo. The figure of merit (the VSWR at the
// working frequency, say) comes from a callback over the part values, larger
// being worse; a figure that is not finite (no match at all) counts as
// infinitely bad.
//
// The random numbers are xoshiro256** seeded through splitmix64, turned into
// doubles from their top 53 bits, all written here: the same seed gives the
// same values, bit for bit, on every machine and in WebAssembly (the
// standard library's distributions differ between implementations).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace analysis {

enum class PartKind { Capacitor, Inductor };

struct TolerancePart {
  PartKind kind = PartKind::Capacitor;
  double nominal = 0;  // F or H, positive
};

// Relative tolerances per kind: 0.05 is +-5 %.
struct Tolerances {
  double capacitor = 0.05;
  double inductor = 0.05;
};

using FigureOfMerit = std::function<double(std::span<const double> values)>;

enum class ToleranceError {
  None,
  NoParts,
  TooManyParts,  // corners: more than kMaxCornerParts
  BadNominal,    // a nominal value not finite and positive
  BadTolerance,  // a tolerance not in [0, 1)
  NoTrials,      // Monte Carlo: zero trials
};

// 2^16 evaluations at most; a ladder here has eight parts or fewer.
constexpr int kMaxCornerParts = 16;

struct CornerResult {
  ToleranceError error = ToleranceError::None;
  double nominalFigure = 0;  // at the nominal values
  double worstFigure = 0;    // the largest over the corners
  uint32_t worstCorner = 0;  // bit i set: part i at its top end, clear: its bottom
  std::vector<double> worstValues;
  bool ok() const { return error == ToleranceError::None; }
};

// Every part at either end of its tolerance: 2^n evaluations. On a tie the
// first corner in counting order (part 0 the lowest bit) is kept.
CornerResult worstCorner(std::span<const TolerancePart> parts, const Tolerances& tolerances,
                         const FigureOfMerit& figure);

struct MonteCarloResult {
  ToleranceError error = ToleranceError::None;
  int trials = 0;
  // The nearest-rank 95th percentile: the figures sorted ascending, the one
  // at rank ceil(0.95 N) counting from 1 (rank 950 of 1000).
  double percentile95 = 0;
  double worstFigure = 0;
  int worstTrial = 0;  // from 0; the first of equal worst ones
  std::vector<double> worstValues;
  bool ok() const { return error == ToleranceError::None; }
};

// N trials; in each, every part in turn (in the order given) is drawn
// uniformly within nominal * (1 +- tolerance): nominal * (1 + t (2u - 1)),
// u from [0, 1).
MonteCarloResult monteCarlo(std::span<const TolerancePart> parts, const Tolerances& tolerances,
                            const FigureOfMerit& figure, uint64_t seed, int trials = 1000);

// The generator, for tests and for anything else that needs the same
// sequence everywhere.
class Xoshiro256 {
 public:
  explicit Xoshiro256(uint64_t seed);
  uint64_t next();
  // [0, 1) in steps of 2^-53.
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

 private:
  uint64_t s_[4];
};

}  // namespace analysis
