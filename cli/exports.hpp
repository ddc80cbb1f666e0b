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

Export necExport(const rfexport::QelvoEntry& entry, bool simulate);

// One or more networks, each with the prefix of its simulated figures; more
// than one share a netlist under the title.
Export spiceExport(const std::vector<std::pair<std::string, rfexport::NetworkResult>>& networks, bool simulate,
                   const std::string& title = {});

// The figures --simulate adds to a design of `program` with this export
// ("nec" or "spice"), in order: the csv columns, whether a design has them or not.
std::vector<Field> simulatedColumns(std::string_view program, std::string_view exportFormat);

}  // namespace cli
