// A matching ladder's exact complex response in double precision: a source
// impedance, shunt and series capacitors and inductors from the source to the
// load, a load impedance. Ohms, farads, henries, hertz, watts. Every figure
// returned is finite: a total reflection gives a very large VSWR, a perfect
// match a return loss of kMaxDb.
#pragma once

#include <complex>
#include <string>
#include <vector>

namespace analysis {

using Complex = std::complex<double>;

// The cap on the figures in dB that would be infinite (a perfect match's
// return loss, the transducer loss of an open circuit).
inline constexpr double kMaxDb = 300;
// The VSWR of a total reflection.
inline constexpr double kMaxVswr = 1e15;

struct LadderPart {
  enum Kind { ShuntC, SeriesC, ShuntL, SeriesL };
  Kind kind = ShuntC;
  std::string name;  // "C1", "L1", ...
  double value = 0;  // F or H; 0 is the limit (shunt C or series L absent,
                     // series C open, shunt L a short)
  // Unloaded Q, as a series loss resistance |X| / Q; 0 for a lossless part.
  double Q = 0;
};

struct Ladder {
  Complex source{50, 0};
  std::vector<LadderPart> parts;  // from the source to the load
  Complex load{50, 0};
};

// One part at one frequency, for a given power into the load.
struct PartStress {
  double peakVolts = 0;    // across the part (sqrt 2 times RMS)
  double rmsAmps = 0;      // through it
  double reactiveVar = 0;  // |I|^2 |X|, the reactive power it handles
  double dissipatedW = 0;  // |I|^2 R, in its loss resistance
};

struct LadderPoint {
  double hz = 0;
  Complex zin;    // seen from the source, into the first part
  Complex gamma;  // (zin - Rs) / (zin + Rs), Rs the source's resistance
  double vswr = 1;
  double returnLossDb = 0;
  // Available power of the source over power into the load: mismatch and,
  // with Q's, the parts' losses.
  double transducerLossDb = 0;
  // Power into the ladder over power into the load: the parts' losses alone.
  double dissipativeLossDb = 0;
  std::vector<PartStress> stress;  // in the ladder's order
};

// The ladder at `hz`; the stresses for `loadWatts` into the load (all 0 when
// the load takes no real power).
LadderPoint ladderPoint(const Ladder& ladder, double hz, double loadWatts = 1);

// The 2-port of the parts alone, port 1 at the source end, port 2 at the
// load end, on the real reference resistance z0.
struct SParameters {
  Complex s11, s12, s21, s22;
};
SParameters sParameters(const Ladder& ladder, double hz, double z0);

// The chain (ABCD) matrix of the parts alone: V1 = A V2 + B I2,
// I1 = C V2 + D I2, I2 flowing out of port 2.
struct ChainMatrix {
  Complex A{1, 0}, B, C, D{1, 0};
};
ChainMatrix chainMatrix(const Ladder& ladder, double hz);

// The frequencies of a band: START, START + STEP, ... up to STOP (and STOP
// itself within a millionth of a step), or `points` evenly from START to
// STOP. Empty when the band makes no sense (STOP below START, a step that is
// not positive, fewer than one point, not finite); at most kMaxBandPoints.
inline constexpr int kMaxBandPoints = 100001;
std::vector<double> bandByStep(double startHz, double stopHz, double stepHz);
std::vector<double> bandByPoints(double startHz, double stopHz, int points);

// The ladder at each frequency, in order.
std::vector<LadderPoint> bandResponse(const Ladder& ladder, const std::vector<double>& hz, double loadWatts = 1);

// VSWR and return loss of a reflection coefficient's magnitude, capped.
double vswrOf(double rho);
double returnLossDbOf(double rho);

}  // namespace analysis
