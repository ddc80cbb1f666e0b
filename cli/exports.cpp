#include "cli/exports.hpp"

#include "cli/export/simulate.hpp"

namespace cli {

namespace {

Field simulated(const std::string& name, std::string_view unit, double v) {
  Field f;
  f.name = name;
  f.unit = unit;
  f.value = v;
  f.digits = Digits::Simulated;
  return f;
}

}  // namespace

Export necExport(const rfexport::QelvoEntry& entry, bool simulate) {
  Export e;
  std::string refusal;
  const std::optional<rfexport::QelvoModel> model = rfexport::qelvoAntenna(entry, &refusal);
  if (!model) {
    e.error = refusal.empty() ? "the entries give no antenna to export" : refusal;
    return e;
  }
  e.ok = true;
  e.text = rfexport::necDeck(model->antenna);
  if (!simulate) return e;
  const rfexport::NecSimulation s = rfexport::simulateNec(e.text);
  if (s.status != rfexport::SimStatus::Ok) {
    e.message = s.message;
    return e;
  }
  const rfexport::NecFigures& f = s.figures;
  e.simulated = {simulated("sim_gain", "dBd", f.gainDbd),         simulated("sim_front_to_back", "dB", f.frontToBackDb),
                 simulated("sim_beam_h", "deg", f.beamH),         simulated("sim_beam_v", "deg", f.beamV),
                 simulated("sim_feed_r", "ohm", f.feed.real()),   simulated("sim_feed_x", "ohm", f.feed.imag()),
                 simulated("sim_vswr_50", "", f.vswr50)};
  return e;
}

Export spiceExport(const std::vector<std::pair<std::string, rfexport::NetworkResult>>& networks, bool simulate,
                   const std::string& title) {
  Export e;
  std::vector<std::pair<std::string, rfexport::Network>> parts;
  std::vector<std::string> prefixes;
  for (const auto& [prefix, n] : networks) {
    if (!n.ok) {
      e.error = n.error;
      return e;
    }
    parts.emplace_back(prefix, n.network);
    prefixes.push_back(prefix);
  }
  e.ok = true;
  // Several networks go into one netlist, each under its prefix.
  e.text = parts.size() == 1 ? rfexport::spiceNetlist(parts.front().second)
                             : rfexport::spiceNetlist(title, parts);
  if (!simulate) return e;
  const rfexport::SpiceSimulations s =
      rfexport::simulateSpice(e.text, parts.size() == 1 ? std::vector<std::string>{""} : prefixes);
  if (s.status != rfexport::SimStatus::Ok) {
    e.message = s.message;
    return e;
  }
  for (size_t i = 0; i < s.figures.size() && i < prefixes.size(); ++i) {
    const rfexport::SpiceFigures& f = s.figures[i];
    const std::string p = "sim_" + prefixes[i];
    e.simulated.push_back(simulated(p + "vswr_f", "", f.vswrAtF));
    e.simulated.push_back(simulated(p + "vswr_worst", "", f.worstVswr));
    e.simulated.push_back(simulated(p + "worst_f", "MHz", f.worstHz / 1e6));
    e.simulated.push_back(simulated(p + "zin_r", "ohm", f.inputAtF.real()));
    e.simulated.push_back(simulated(p + "zin_x", "ohm", f.inputAtF.imag()));
  }
  return e;
}

}  // namespace cli
