// --band START:STOP:STEP: a made network analysed, as built, at each test
// frequency of a band (its own complex analysis, no simulator), one table row
// a frequency.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/export/netlist.hpp"
#include "cli/report.hpp"

namespace cli {

// START:STOP:STEP, each with an optional frequency unit (MHz bare); the
// message when it is not a band.
std::optional<Band> parseBand(const std::string& text, std::string& error);

// The columns of the band's rows for networks with these prefixes.
std::vector<Field> bandColumns(const std::vector<std::string>& prefixes, bool withLoss);

// The rows of the band, into the report's table: test_f, and for each network
// zin_r, zin_x, vswr (on the source resistance it matches from), return_loss
// and, with a Q, insertion_loss.
void addBand(Report& report, const Band& band, const std::vector<std::pair<std::string, rfexport::Network>>& networks);

}  // namespace cli
