// The wire of the coils' modern figures, as tormelix and coilhelix take it
// on the command line: a diameter in mm or a gauge, at most one.
#pragma once

#include <optional>
#include <string_view>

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

}  // namespace cli
