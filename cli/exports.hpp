// The command line's side of the exports: a design's deck or netlist, and
// with --simulate the simulator's figures as results beside the design's.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/export/nec_deck.hpp"
#include "cli/export/netlist.hpp"
#include "cli/report.hpp"

namespace cli {

// The antenna's deck; simulated by the built-in solver or by nec2c, at its
// frequency (with its plane patterns) or over the request's band (rows).
Export necExport(const rfexport::QelvoEntry& entry, const ExportRequest& request);
// The columns of a simulated band's rows.
std::vector<Field> necBandColumns(double z0);

// One or more networks, each with the prefix of its simulated figures; more
// than one share a netlist under the title. The simulator's band is the
// request's, or the design frequency +/- 5 %.
Export spiceExport(const std::vector<std::pair<std::string, rfexport::NetworkResult>>& networks,
                   const ExportRequest& request, const std::string& title = {});

// The figures --simulate adds to a design of `program` with this export
// ("nec" or "spice"), in order: the csv columns, whether a design has them or
// not; the VSWR on z0 too when that is not 50 ohm.
std::vector<Field> simulatedColumns(std::string_view program, std::string_view exportFormat, double z0 = 50);

// The test frequencies of a band, in Hz.
std::vector<double> bandFrequencies(const Band& band);

}  // namespace cli
