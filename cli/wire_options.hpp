// The coils' modern figures on the command line, as tormelix and coilhelix
// give them: the wire (a diameter in mm or a gauge, at most one) and the
// figures of the winding.
#pragma once

#include <optional>
#include <string_view>

#include "analysis/coil.hpp"
#include "cli/command.hpp"

namespace cli {

// A value read in double in the option's unit, above 0 (the analyses'
// entries, not a number build's), kept among the inputs.
double decimalOption(Inputs& in, Report& out, std::string_view name, Unit unit);

struct WireOption {
  double mm = 0;
  bool byGauge = false;  // from --awg or --swg: its diameter belongs among the results
};

// `diameter` (--wire, or the straight wire's --diameter) or --awg or --swg;
// more than one is refused, a gauge's size is kept as typed. Nothing when
// none is given.
std::optional<WireOption> wireOption(Inputs& in, Report& out, std::string_view diameter = "wire");

// The winding's figures among the results (the wire first when it is to be
// reported), labelled as modern beside `original` ("L is the original
// formula's"), with the model's warnings; a winding that cannot exist makes
// the design no result, with the reason.
void reportCoilFigures(Report& out, const analysis::CoilFigures& c, std::optional<double> wireMm,
                       std::string_view original);

}  // namespace cli
