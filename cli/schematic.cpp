#include "cli/schematic.hpp"

#include "analysis/schematic_svg.hpp"

namespace cli {

namespace {

analysis::SchematicPart::Kind kindOf(rfexport::LadderPart::Kind k) {
  switch (k) {
    case rfexport::LadderPart::ShuntC: return analysis::SchematicPart::ShuntC;
    case rfexport::LadderPart::SeriesC: return analysis::SchematicPart::SeriesC;
    case rfexport::LadderPart::ShuntL: return analysis::SchematicPart::ShuntL;
    case rfexport::LadderPart::SeriesL: return analysis::SchematicPart::SeriesL;
  }
  return analysis::SchematicPart::ShuntC;
}

// The names the programs give the resistances at the networks' ends.
void nameEnds(std::string_view program, const std::string& prefix, analysis::SchematicNetwork& net) {
  if (program == "pimatch") net.sourceName = "Ra";
  if (program != "vhfamp") return;
  const bool input = prefix == "in_";
  net.title = input ? "Input network" : "Output network";
  net.sourceName = input ? "Rul" : "Rc";
  net.loadName = input ? "Rb" : "Riz";
}

}  // namespace

SchematicResult schematicOf(const std::vector<Report>& designs, std::string_view command) {
  SchematicResult out;
  if (designs.size() != 1) {
    out.error = "--format schematic-svg: the network of one design";
    return out;
  }
  const Report& r = designs.front();
  if (!r.networks) {
    out.error = "--format schematic-svg: " + std::string(command) + " has no network to draw";
    return out;
  }
  if (!r.solved) {
    out.error = "no solution: " + r.failure;
    out.designFailed = true;
    return out;
  }
  std::vector<analysis::SchematicNetwork> networks;
  std::string title;
  for (const auto& [prefix, result] : r.networks()) {
    if (!result.ok) {
      out.error = "no solution: " + result.error;
      out.designFailed = true;
      return out;
    }
    analysis::SchematicNetwork net;
    net.sourceOhms = result.network.sourceOhms;
    net.loadOhms = result.network.loadOhms;
    for (const rfexport::LadderPart& p : result.network.parts) net.parts.push_back({kindOf(p.kind), p.name, p.value});
    nameEnds(r.program, prefix, net);
    title = title.empty() ? result.network.title : std::string(command) + ": input and output networks";
    networks.push_back(std::move(net));
  }
  out.svg = analysis::schematicSvg(title, networks);
  return out;
}

}  // namespace cli
