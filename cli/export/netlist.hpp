// Matching networks as ngspice netlists: a 1 V source behind the source
// resistance, the ladder of components from the source to the load, the load
// resistance; an AC analysis at the design frequency and over a band, and the
// input impedance and VSWR (on the source resistance) printed by name.
// Resistances in ohms, capacitances in F, inductances in H, frequencies in Hz.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "picell/design.hpp"
#include "pimatch/design.hpp"
#include "pinet/design.hpp"
#include "vhfamp/design.hpp"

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
  // A complex end's series reactance (ohms): in the analysis a constant
  // load reactance, and the source's an inductor or capacitor of it at F, as
  // in the netlists (the input impedance then taken behind the source's
  // resistance, so that its VSWR is the match).
  double sourceReactance = 0;
  double loadReactance = 0;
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
std::string spiceNetlist(const Network& network);

// Several networks in one netlist (vhfamp's input and output networks), each
// with its own source, load and analyses. A network's nodes and printed
// figures begin with its prefix ("in_"); the part names must differ.
std::string spiceNetlist(const std::string& title, const std::vector<std::pair<std::string, Network>>& networks);

// The band that a single-frequency design is checked over: F +/- 5 %.
void setNarrowBand(Network& network, double designHz);

// The adapters take each design's own inputs, so the values are those the
// program computes, in its own number build.

// pinet at F (MHz).
NetworkResult pinetNetwork(const pinet::PiInputs& in, numeric::Real48 fMHz);

// picell: the Pi cell, or the Pi-L cell (Ri 0: the default sqrt(Rs RL)).
NetworkResult picellNetwork(const picell::CellInputs& in, numeric::Real48 fMHz);

// pimatch, with the stray capacitance at the amplifier end as a part of its
// own. The band is the sweep's (its first and last rows, MHz) when
// sweepFirstMHz < sweepLastMHz, else the design's band edges.
NetworkResult pimatchNetwork(const pimatch::DesignInputs& in, double sweepFirstMHz = 0, double sweepLastMHz = 0);

// vhfamp: the input network (C1, C2, L1 from Rul to Rb) and the output
// network (Cout and L3 at the collector, L4, C3, C4 from Rc to Riz).
NetworkResult vhfampInputNetwork(const vhfamp::MatchingInputs& in);
NetworkResult vhfampOutputNetwork(const vhfamp::MatchingInputs& in);

}  // namespace rfexport
