// A matching network's schematic as a small self-contained SVG: a generator
// behind its source resistance, the ladder of shunt and series capacitors and
// inductors from the source to the load, and the load resistance, each part
// labelled with its name and value. Several networks (an amplifier's input
// and output) stand side by side in one document. The same input gives the
// same bytes on every machine, as the plots do (svg_plot.hpp).
//
// Each part is a <g class="part"> whose data-name, data-kind ("shunt-c",
// "series-l", ...), data-value (12 significant digits) and data-unit (the
// label's pF, nH or uH) give it back; the source and load groups carry their
// ohms in data-value.
#pragma once

#include <string>
#include <vector>

namespace analysis {

struct SchematicPart {
  enum Kind { ShuntC, SeriesC, ShuntL, SeriesL };
  Kind kind = ShuntC;
  std::string name;  // "C1", "L1", ...
  double value = 0;  // F or H
};

struct SchematicNetwork {
  std::string title;  // "Input network", may be empty
  std::string sourceName = "Rs", loadName = "RL";
  double sourceOhms = 0;
  double loadOhms = 0;
  std::vector<SchematicPart> parts;  // from the source to the load
};

std::string schematicSvg(const std::string& title, const std::vector<SchematicNetwork>& networks);

// A part's value as its label shows it: capacitors in pF, inductors in nH
// below 1 uH and in uH from there, with four significant digits ("150.3 pF",
// "2.474 uH"); resistances in ohms with up to six figures ("2000 ohm",
// "7.2 ohm").
std::string partValueText(SchematicPart::Kind kind, double value);
std::string resistanceText(double ohms);

}  // namespace analysis
