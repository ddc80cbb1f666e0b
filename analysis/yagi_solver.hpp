// A Yagi's straight parallel wires in free space, solved by the method of
// moments: the elements lie along the y axis at positions x along the boom,
// centred on the boom line (z = 0); the driven element is fed at its centre.
// Piecewise sinusoidal basis and Galerkin testing, the reactions of parallel
// segments in closed form (sine and cosine integrals), a wire's own ones under
// the exact kernel of a tube (the closed form averaged over its ring). Lengths
// in metres.
//
// The two planes and their figures are those of a NEC-2 run of the same
// antenna: "H" is the plane of the elements (azimuth phi from +x toward +y),
// "V" the vertical plane through the boom (elevation from +x toward +z); the
// forward direction is +x, from the reflector toward the directors.
#pragma once

#include <array>
#include <complex>
#include <string>
#include <vector>

namespace analysis {

struct YagiWire {
  double x = 0;       // position along the boom, m
  double length = 0;  // m, from -length/2 to +length/2 along y
  double radius = 0;  // m
};

struct YagiModel {
  double frequencyMHz = 0;
  std::vector<YagiWire> wires;  // any order
  int driven = 0;               // index of the centre-fed wire
};

struct YagiOptions {
  double z0 = 50;  // ohms, the line the VSWR is taken on
  // Segments per half wavelength of wire; 0 takes the solver's rule
  // (kSegmentsPerHalfWave). Each wire gets an even count, at least 4.
  int segmentsPerHalfWave = 0;
  // Width of the feed gap, m: the source is a uniform field of 1 V over it
  // (NEC-2's applied field over its source segment), the feed current the
  // current at the centre. 0 takes feedGapWavelengths; both 0, a gap of zero
  // width (whose capacitance grows without end as segments shrink).
  double feedGap = 0;
  double feedGapWavelengths = 0.05;
  // Each end lengthened by endCorrection * sqrt(radius * segment): the
  // sinusoidal basis drops to zero over the last segment, where the current
  // of an open end falls as the square root of the distance to it, so the
  // modelled wire is short by about that much. With it the figures settle as
  // segments are refined (without it gain moves by 0.1 dB from 12 to 24 per
  // half wave), and they agree with NEC-2's (0.24 measured on qelvo's designs).
  bool endCaps = true;
  double endCorrection = 0.24;
  // The exact kernel for each wire's reactions with itself (the current on
  // the surface, the field on the surface), by Gauss-Legendre over the ring
  // with kernelPoints points; else the reduced kernel (the current on the
  // axis). Between wires the axis-to-axis distance is used either way.
  bool exactKernel = true;
  int kernelPoints = 8;
};

// The rule: 12 segments per half wave. Against 24, forward gain moves by up
// to 0.02 dB, beam widths by 0.07 degree and the feed by under 1 ohm on
// qelvo's designs, 50 to 1296 MHz.
constexpr int kSegmentsPerHalfWave = 12;
// The thin-wire model holds for radii up to a hundredth of the wavelength.
constexpr double kThickestRadius = 0.01;  // wavelengths

// The segments of one wire: even (a node at the feed point), at least 4.
int yagiSegments(double length, double wavelength, int segmentsPerHalfWave);

struct YagiResult {
  bool ok = false;
  std::string error;  // why not, naming the wire (0 based) when one is at fault

  std::complex<double> feed;  // ohms, at the driven wire's centre
  double vswr = 0;            // of the feed on z0
  double gainDbi = 0;         // forward (+x)
  double gainDbd = 0;         // gainDbi - 2.15
  double frontToBackDb = 0;   // forward over the direction straight back (-x)
  double beamH = 0;           // -3 dB width of the main lobe in the H plane, degrees
  double beamV = 0;           // and in the V plane
  double sideLobeDb = 0;      // the strongest lobe besides the main one in either plane, dB below it
  // Gains in dBi per degree, index = angle: H from +x toward +y, V from +x
  // toward +z (the zenith at 90, straight back at 180).
  std::array<double, 360> patternH{};
  std::array<double, 360> patternV{};

  std::vector<int> segments;  // per wire, as given
  int unknowns = 0;           // size of the system solved (symmetric currents only)
};

YagiResult solveYagi(const YagiModel& model, const YagiOptions& options = {});

// E1(jx), the exponential integral of an imaginary argument, x > 0:
// -Ci(x) + j (Si(x) - pi/2).
std::complex<double> exponentialIntegralJ(double x);

}  // namespace analysis
