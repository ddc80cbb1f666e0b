// A design's network as the analysis ladder: the same parts, in the same
// order, between its source and load resistances.
#pragma once

#include <complex>
#include <string>
#include <vector>

#include "analysis/ladder.hpp"
#include "cli/export/netlist.hpp"

namespace rfexport {

// Lossless unless unloaded Q's are given (0: lossless); the inductors take
// inductorQ, the capacitors capacitorQ. A complex source's series reactance
// is the ladder's first part, kSourceReactance, an inductor or capacitor of
// that reactance at the design frequency, so that the ladder's VSWR on the
// source's resistance is its match; a load's stays in the load.
inline constexpr const char* kSourceReactance = "XS";
analysis::Ladder analysisLadder(const Network& network, double inductorQ = 0, double capacitorQ = 0);

// How an end's complex impedance R + jX meets the network: across a shunt
// capacitor (the network designed for its parallel resistance, the parallel
// reactance taken into that capacitor) or in series with a series inductor
// (designed for R, X taken into the inductor: the Pi-L cell's load end).
enum class EndForm { Parallel, Series };

// The resistance a network is designed for at an end of this form.
double designResistance(std::complex<double> Z, EndForm form);

// A network designed between the resistive ends fitted to the complex ones:
// each end's reactance taken into its part (a note for each says which, and
// by how much), then checked by the analysis (VSWR at F at most
// kComplexMatchVswr). Not ok, with the reason, when the part would be
// negative or the end has no such part.
inline constexpr double kComplexMatchVswr = 1.001;
NetworkResult withComplexEnds(const NetworkResult& designed, std::complex<double> Zs, EndForm sourceForm,
                              std::complex<double> ZL, EndForm loadForm, std::vector<std::string>& notes);

}  // namespace rfexport
