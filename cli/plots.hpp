// --format svg: the designs of one command as a plot. A band, a pimatch
// sweep or a simulated antenna band: the chosen column against frequency (or
// the input impedance on a Smith chart); a simulated antenna: its E- and
// H-plane patterns; a --sweep: the chosen result against the swept input.
#pragma once

#include <string>
#include <vector>

#include "cli/report.hpp"

namespace cli {

struct PlotRequest {
  std::string plot;   // a column or result name, "smith", or "" for the default
  std::string swept;  // the option a --sweep varies, or ""
  std::string title;  // the command, e.g. "rfcalc pinet"
};

// The SVG document, or "" with the reason in `error`.
std::string plotSvg(const std::vector<Report>& designs, const PlotRequest& request, std::string& error);

}  // namespace cli
