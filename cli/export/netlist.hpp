// Matching networks as ngspice netlists: a 1 V source behind the source
// resistance, the ladder of components from the source to the load, the load
// resistance; an AC analysis at the design frequency and over a band, and the
// input impedance and VSWR (on the source resistance) printed by name.
// Resistances in ohms, capacitances in F, inductances in H, frequencies in Hz.
#pragma once

#include <string>
#include <vector>

namespace rfexport {

struct LadderPart {
  enum Kind { ShuntC, SeriesC, ShuntL, SeriesL };
  Kind kind = ShuntC;
  std::string name;  // as the program shows it: "C1", "L1", ...
  double value = 0;
  std::string note;  // a comment after the part's line, may be empty
};

struct Network {
  std::string title;
  std::vector<std::string> comments;
  double sourceOhms = 0;
  double loadOhms = 0;
  std::vector<LadderPart> parts;  // from the source to the load
  double designHz = 0;
  double bandLowHz = 0;
  double bandHighHz = 0;
  int bandPoints = 401;
};

// A network, or why the design has none that can be built.
struct NetworkResult {
  bool ok = false;
  std::string error;  // "C2 is negative (-63.83 pF): it cannot be built"
  Network network;
};

// Every value written with 15 significant digits, so the netlist carries the
// design's own values rather than the screen's rounded digits.
std::string SpiceNetlist(const Network& network);

// The band that a single-frequency design is checked over: F +/- 5 %.
void SetNarrowBand(Network& network, double designHz);

// pinet: Rs, RL, Q, F (MHz) as entered.
NetworkResult PinetNetwork(double Rs, double RL, double Q, double fMHz);

// picell: the Pi cell (Ri unused) or the Pi-L cell (Ri 0: the default
// sqrt(Rs RL)), at F (MHz).
NetworkResult PicellNetwork(bool piL, double Rs, double RL, double Ri, double Q, double fMHz);

// pimatch: amplifier and line impedances, band edges (MHz), stray
// capacitance (pF) at the amplifier end, modelled as a part of its own. The
// band is the sweep's when sweepFirstMHz < sweepLastMHz, else F1 to F2.
NetworkResult PimatchNetwork(double Ra, double Rl, double F1, double F2, double Cs, double sweepFirstMHz = 0,
                             double sweepLastMHz = 0);

// vhfamp: the input network (C1, C2, L1 from Rul to Rb) and the output
// network (Cout and L3 at the collector, L4, C3, C4 from Rc to Riz).
struct VhfampEntry {
  double Rul = 0, Rb = 0, Riz = 0, Vcc = 0, Po = 0, F = 0, Cout = 0, Q = 0;
};
NetworkResult VhfampInputNetwork(const VhfampEntry& entry);
NetworkResult VhfampOutputNetwork(const VhfampEntry& entry);

}  // namespace rfexport
