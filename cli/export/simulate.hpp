// --simulate: run an export in its simulator and read the figures back.
// The simulator is found on PATH and started without a shell, in a private
// temporary folder that is removed afterwards, and stopped after a time limit
// that holds for the whole run (start, output, reading). A run that exits
// other than 0, dies by a signal, writes more than kToolOutputLimit, or
// leaves a section of its output incomplete gives no figures. Every figure
// returned is finite.
#pragma once

#include <complex>
#include <string>
#include <vector>

namespace rfexport {

enum class SimStatus {
  Ok,
  Missing,  // the simulator is not on PATH; message names the Debian package
  Failed,   // it ran but gave no usable figures, or ran out of time
};

// Figures of a NEC-2 run, in free space.
struct NecFigures {
  double gainDbi = 0;  // forward, at the boom's direction
  double gainDbd = 0;  // gainDbi - 2.15
  double frontToBackDb = 0;
  double beamH = 0;           // -3 dB width in the horizontal plane, degrees
  double beamV = 0;           // in the vertical plane through the boom
  std::complex<double> feed;  // ohms, at the driven segment
  double vswr50 = 0;          // of the feed on 50 ohms
  double sideLobeDb = 0;      // the strongest lobe besides the main one in the cuts, dB below it
  double referenceOhms = 50;  // the line of `vswr`
  double vswr = 0;            // of the feed on referenceOhms
  // The plane patterns, dBi per degree (index = angle): the horizontal plane
  // from the boom's direction toward +y, the vertical plane from it toward
  // the zenith. A nec2c run's vertical cut covers the front half only (the
  // angles from -90 to 90); the rest is NaN there.
  std::vector<double> patternH, patternV;
  std::vector<int> segments;  // per element, as the built-in solver cut them
};

struct NecSimulation {
  SimStatus status = SimStatus::Failed;
  bool timedOut = false;
  std::string message;  // empty when Ok
  NecFigures figures;
};

// Figures of an ngspice run of a network's netlist.
struct SpiceFigures {
  std::complex<double> inputAtF;  // ohms, looking from the source
  double vswrAtF = 0;             // on the source resistance
  double worstVswr = 0;           // over the band
  double worstHz = 0;             // where it is worst
};

struct SpiceSimulation {
  SimStatus status = SimStatus::Failed;
  bool timedOut = false;
  std::string message;
  SpiceFigures figures;
};

struct SimOptions {
  double timeoutSeconds = 20;
};

NecSimulation simulateNec(const std::string& deck, const SimOptions& options = {});
SpiceSimulation simulateSpice(const std::string& netlist, const SimOptions& options = {});

// A netlist of several networks: the figures of each prefix, in order.
struct SpiceSimulations {
  SimStatus status = SimStatus::Failed;
  bool timedOut = false;
  std::string message;
  std::vector<SpiceFigures> figures;
};
SpiceSimulations simulateSpice(const std::string& netlist, const std::vector<std::string>& prefixes,
                               const SimOptions& options = {});

// The readers of the simulators' output, apart from running them. With
// cutSizes (the samples of each RP card of the deck, in order) a NEC output is
// read only when it has every pattern cut with all its samples.
bool readNecOutput(const std::string& output, NecFigures& figures, std::string& error,
                   const std::vector<size_t>& cutSizes = {});
// The number of samples of each RP card of a deck: NTH * NPH.
std::vector<size_t> necCutSizes(const std::string& deck);
bool readSpiceOutput(const std::string& output, SpiceFigures& figures, std::string& error,
                     const std::string& prefix = "");

// VSWR of an impedance on a real reference resistance; never inf (a total
// reflection gives a very large finite value).
double vswr(std::complex<double> z, double referenceOhms);

}  // namespace rfexport
