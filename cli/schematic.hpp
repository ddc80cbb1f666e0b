// --format schematic-svg: the network of one design (pinet, picell, pimatch;
// vhfamp's two side by side) drawn with its parts' names and values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/report.hpp"

namespace cli {

// The SVG document, or "" with the reason: the design's own (no solution, a
// part that cannot be built) or a request the command cannot meet.
struct SchematicResult {
  std::string svg;
  std::string error;
  bool designFailed = false;
};

SchematicResult schematicOf(const std::vector<Report>& designs, std::string_view command);

}  // namespace cli
