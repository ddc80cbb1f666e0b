// The command line's figures for building a made network: ratings at a
// power (--power), standard parts (--series, --pairs), tolerances
// (--tolerance, --tol-c, --tol-l, --trials, --seed), a measured load over the
// band (--load) and Touchstone files of the network (--format s1p|s2p); and
// the complex ends of pinet and picell (--rs/--rl R+jX). The figures
// themselves are the analysis layer's (analysis/builder.hpp).
#pragma once

#include <complex>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/eseries.hpp"
#include "analysis/tolerance.hpp"
#include "analysis/touchstone.hpp"
#include "cli/command.hpp"
#include "cli/export/network_analysis.hpp"
#include "cli/report.hpp"

namespace cli {

// What the common options ask of a network's build.
struct BuildRequest {
  std::optional<double> powerW;  // into the load (vhfamp: into the base; its output network at Po)
  std::optional<analysis::ESeries> series;
  bool pairs = false;
  std::optional<analysis::Tolerances> tolerances;
  int trials = 1000;
  uint64_t seed = 1;
  std::optional<analysis::TouchstoneData> load;  // the measured load, over the band
  std::string loadName;                          // its file, for messages
  bool any() const { return powerW || series || tolerances; }
};

// The results these add to a made design of the command, in order: the csv
// columns, fixed by what was asked. `band`: with --band's worst ratings.
std::vector<Field> builderColumns(std::string_view program, const Command& c, const BuildRequest& request, bool band);
// And the band rows' extra column (the snapped network's VSWR).
std::vector<Field> builderBandColumns(std::string_view program, const BuildRequest& request);

// The networks a design was made with, by their prefixes.
using BuiltNetworks = std::vector<std::pair<std::string, rfexport::Network>>;

// Adds the requested figures to a made design's results (and its band rows,
// already in its table). False, with the reason, when the design cannot be
// built as asked (a value that cannot be snapped).
bool addBuilderFigures(Report& report, std::string_view program, const BuildRequest& request,
                       const std::optional<Band>& band, const BuiltNetworks& networks, std::string& why);

// The network whose load a measured one replaces: the output network of two.
std::string measuredLoadPrefix(std::string_view program);

// The band rows of that network against the measured load, interpolated at
// each test frequency (they must lie within the file's).
void applyMeasuredLoad(Report& report, const Band& band, const BuiltNetworks& networks, std::string_view prefix,
                       const analysis::TouchstoneData& load);

// Touchstone text of one network over the band: "s2p" the parts alone (port
// 1 at the source end), "s1p" the input with its load (or the measured one);
// on a reference of z0 ohms.
std::string touchstoneOf(const rfexport::Network& network, const Band& band, double z0, bool twoPort,
                         const analysis::TouchstoneData* load, const std::string& design);

// pinet's and picell's complex ends: the resistance the design is made for,
// refused as the real entry would be.
numeric::Real48 designOhms(Inputs& in, std::string_view option, std::complex<double> Z, rfexport::EndForm form);

struct FittedEnds {
  rfexport::NetworkResult network;
  std::vector<std::string> notes;
};
FittedEnds fitEnds(const rfexport::NetworkResult& designed, const std::optional<std::complex<double>>& Zs,
                   numeric::Real48 Rs, rfexport::EndForm sourceForm, const std::optional<std::complex<double>>& ZL,
                   numeric::Real48 RL, rfexport::EndForm loadForm);
// A made design's values replaced by the fitted ones, the notes as warnings;
// no solution, with the reason, when the ends cannot be taken in.
void reportFittedEnds(Report& out, const FittedEnds& fitted);

}  // namespace cli
