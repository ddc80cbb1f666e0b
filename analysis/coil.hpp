// Modern figures for a single-layer solenoid of round wire and for a helical
// resonator, in double precision, beside the originals' formulas.
//
// Inductance (inductanceAccurate): the current sheet of the winding's length
// (N x pitch) by Nagaoka's coefficient, computed from complete elliptic
// integrals by the arithmetic-geometric mean, less Rosa's two corrections from
// the sheet to round wire (Rosa, Bull. Bureau of Standards 2, 1906; Grover,
// "Inductance Calculations", 1946): A for each turn's own field and B for the
// mutual inductances. Rosa's series for them (3/2 - ln(2 pitch/d) at high
// frequency, and B(N) from the log of the strips' mean distances) assume the
// pitch small against the radius and read high for few coarse turns (2 % at 3
// turns over one diameter, 6 % at a pitch of 0.6 D); here they are taken from
// the turns as they are. A is the sheet's strip one pitch wide (Nagaoka's
// coefficient again, by Lorenz's series for a strip far shorter than its
// diameter) less a turn of round wire at high frequency, mu0 R (ln(8R/a) - 2);
// B sums, over every pair of turns up to 128 pitches apart, their strips'
// mutual inductance (the second difference of the sheet's self-inductance over
// their distance) less the turns' own (Maxwell's formula), and beyond that
// Rosa's series, summed in closed form, where the two agree to 1e-5 of a turn.
// That makes it the inductance of circular turns at their places (the helix's
// pitch angle, whose axial current adds inductance as the pitch grows against
// the diameter, is not modelled), the current on the wire's surface (skin
// depth small against the wire). It covers every winding checkWinding accepts;
// the tests hold it within 1 % (it meets them to 1e-8) of a sum of loop and
// Maxwell mutual inductances over the whole feasible part of 3 to 100 turns,
// length/diameter 0.2 to 10 and pitch 1.1 to 3 wire diameters, with the wire
// at most D/2 (so 3 turns reach l/D 4.5 at most, 100 turns all of it). For a
// wire thicker than about D/5 the thin-ring self-inductance of each turn, and
// so the model itself, is rough. 100 turns compute in about 5 us.
//
// Self-capacitance (selfCapacitance): Medhurst's C = H D (Wireless Engineer
// 24, 1947, pp. 35 and 80; a coil in free space, D the diameter in cm, C in
// pF), his table of H for l/D from 1 to 5 interpolated linearly. Outside it
// H takes the shape of the fit in common use, 0.1126 x + 0.08 + 0.27 /
// sqrt(x) (x = l/D), scaled to meet the table's end; good for l/D from 0.1
// to 50 to about the 5 % Medhurst gave his measurements. The self-resonant
// frequency is that of L_accurate with this capacitance, 1 / (2 pi sqrt(L
// C)): the lumped estimate, the first parallel resonance.
//
// Losses (coilLosses): copper of 1.7241e-8 ohm m (annealed, 20 C). The
// resistance is Dowell's for one layer (Proc. IEE 113, 1966): the turns as a
// layer of equivalent square conductors of side (sqrt(pi)/2) d with porosity
// eta = (sqrt(pi)/2) d / pitch, Delta = (sqrt(pi)/2) (d / skin depth)
// sqrt(eta), Rac / Rdc = Delta (sinh 2 Delta + sin 2 Delta) / (cosh 2 Delta -
// cos 2 Delta). That is skin and proximity effect together in a long coil
// (the field inside, none outside); at high frequency it makes a close-wound
// coil 3.34 times as lossy as the same wire straight. Made for coils longer
// than their diameter with a pitch up to about 2 wire diameters; it is never
// taken below the straight wire's own skin resistance (Rdc d / (4 skin
// depth)). Q = 2 pi f L_accurate / ESR, the winding alone: near the
// self-resonant frequency the figures at the terminals differ.
//
// Helical resonator (helicalResonator): the design equations of Macalpine and
// Schildknecht (Proc. IRE 47, 1959) as Zverev gives them ("Handbook of
// Filter Synthesis", 1967), for a quarter-wave helix of mean diameter
// d = 0.55 D and length b = 1.5 d in a round shield of inner diameter D
// (inches): N = 1908 / (f0 D), so f0 = 1908 / (N D) MHz, and
// Qu = 50 D sqrt(f0). A square shield of inner side S counts as a round one
// of 1.2 S (N = 1590 / (f0 S), Qu = 60 S sqrt(f0)).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace analysis {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kMu0 = 4e-7 * kPi;               // H/m
inline constexpr double kCopperResistivity = 1.7241e-8;  // ohm m, annealed copper at 20 C

// Why there is no figure: the inputs describe nothing that can be wound.
enum class Fault {
  None,
  NonPositive,           // a turns count, dimension or frequency not above 0 (or not finite)
  TooFewTurns,           // less than one turn
  TooManyTurns,          // more than 1e6
  PitchBelowWire,        // the turns would overlap
  WireThickerThanCoil,   // the wire at least as thick as the mean diameter
  HelixWiderThanShield,  // the helix does not fit inside its shield
  HelixLongerThanShield,
};
std::string_view faultReason(Fault f);

// A single-layer solenoid of round wire; lengths in mm.
struct Winding {
  double N = 0;       // turns, at least 1, need not be whole
  double D = 0;       // mean diameter, to the wire centres
  double length = 0;  // winding length, N x pitch (the length its current sheet takes)
  double d = 0;       // wire diameter
  double pitch() const { return length / N; }
};
Winding windingWithPitch(double N, double D, double pitch, double d);
Fault checkWinding(const Winding& w);

// Nagaoka's coefficient of a current sheet from its diameter over its length.
double nagaokaCoefficient(double DOverLength);
// Rosa's corrections from the sheet to round wire, high-frequency A, and B(N)
// (fractional N between its two whole neighbours, linearly).
double rosaSelfCorrection(double pitchOverWire);
double rosaMutualCorrection(double N);
// The same two corrections as the winding's own turns give them, per turn
// over mu0 R: A the strip of the sheet one pitch wide (Nagaoka's coefficient)
// less a round-wire turn, B every pair of strips less its pair of turns
// (Maxwell's mutual inductance). Rosa's as the pitch over D tends to 0;
// 0 for a winding that cannot exist.
double turnSelfCorrection(const Winding& w);
double turnMutualCorrection(const Winding& w);

struct InductanceFigures {
  Fault fault = Fault::None;
  double kL = 0;        // Nagaoka's coefficient
  double sheet = 0;     // H, the current sheet
  double A = 0, B = 0;  // the corrections from the sheet to the turns, per turn over mu0 R
  double L = 0;         // H, the round-wire winding at high frequency
  bool ok() const { return fault == Fault::None; }
};
InductanceFigures inductanceAccurate(const Winding& w);

// Medhurst's H, from the winding length over the diameter.
double medhurstH(double lengthOverDiameter);

struct SelfCapacitanceFigures {
  Fault fault = Fault::None;
  double C = 0;             // F
  double srf = 0;           // Hz
  bool inFitRange = false;  // l/D within 0.1 to 50
  bool ok() const { return fault == Fault::None; }
};
SelfCapacitanceFigures selfCapacitance(const Winding& w);

// Dowell's resistance factor of one layer (Rac / Rdc) at Delta.
double dowellFactor(double Delta);

struct LossFigures {
  Fault fault = Fault::None;
  double skinDepth = 0;  // mm
  double Rdc = 0;        // ohm, the wire's length (N turns of the helix) at 20 C
  double esr = 0;        // ohm
  double q = 0;
  bool aboveSrf = false;  // f at or past the self-resonant frequency: the lumped figures mean little
  bool ok() const { return fault == Fault::None; }
};
// f in Hz.
LossFigures coilLosses(const Winding& w, double f);

enum class Shield { Round, Square };

// A helix of N turns, mean diameter d and length b inside a shield of inner
// diameter (or side) D and inner length H; lengths in mm.
struct HelicalResonator {
  double N = 0, d = 0, b = 0, D = 0, H = 0;
  Shield shield = Shield::Round;
};

struct HelixFigures {
  Fault fault = Fault::None;
  double f0 = 0;  // Hz, the quarter-wave resonance as built
  double Qu = 0;  // at f0
  // d / De within 0.45 to 0.65 and b / d within 1 to 2.5 (De the round
  // shield's diameter, or 1.2 x the square's side): near the proportions the
  // equations were made for.
  bool classicalProportions = false;
  double diameterRatio = 0;  // d / De
  double lengthRatio = 0;    // b / d
  bool ok() const { return fault == Fault::None; }
};
HelixFigures helicalResonator(const HelicalResonator& h);

// Every coil figure from what the command line has: turns, a diameter (mean,
// or inner as coilhelix takes it, the wire then added), the winding length,
// the wire in mm and, when above 0, a frequency in MHz. Results in the command
// line's units.
enum class DiameterIs { Mean, Inner };
struct CoilFigureInputs {
  double turns = 0;
  double diameterMm = 0;
  DiameterIs diameterIs = DiameterIs::Mean;
  double lengthMm = 0;
  double wireMm = 0;
  double freqMhz = 0;  // 0: no Q and ESR
};
struct CoilFigures {
  Fault fault = Fault::None;
  double lAccurateUh = 0;        // uH
  double selfCapacitancePf = 0;  // pF
  double srfMhz = 0;             // MHz
  bool withFrequency = false;
  double q = 0;
  double esrOhm = 0;
  bool aboveSrf = false;
  double lengthOverDiameter = 0;  // winding length over mean diameter
  bool inMedhurstTable = false;   // l/D within 1 to 5, his measured table
  bool inFitRange = false;        // l/D within 0.1 to 50, the fit's good range
  bool ok() const { return fault == Fault::None; }
};
CoilFigures coilFigures(const CoilFigureInputs& in);

// What a user should know of the figures' standing, one sentence each: a
// frequency at or above the SRF, l/D outside Medhurst's table or its fit, a
// helix far from the classical proportions. Empty when the figures stand.
std::vector<std::string> coilWarnings(const CoilFigures& c);
std::vector<std::string> helixWarnings(const HelixFigures& h);

}  // namespace analysis
