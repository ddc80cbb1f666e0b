#include "cli/exports.hpp"

#include "cli/export/simulate.hpp"

namespace cli {

namespace {

Field Simulated(const std::string& name, std::string_view unit, double v) {
  Field f;
  f.name = name;
  f.unit = unit;
  f.value = v;
  f.digits = Digits::Simulated;
  return f;
}

}  // namespace

Export NecExport(const rfexport::QelvoEntry& entry, bool simulate) {
  Export e;
  const std::optional<rfexport::QelvoModel> model = rfexport::QelvoAntenna(entry);
  if (!model) {
    e.error = "the entries give no antenna to export";
    return e;
  }
  e.ok = true;
  e.text = rfexport::NecDeck(model->antenna);
  if (!simulate) return e;
  const rfexport::NecSimulation s = rfexport::SimulateNec(e.text);
  if (s.status != rfexport::SimStatus::Ok) {
    e.message = s.message;
    return e;
  }
  const rfexport::NecFigures& f = s.figures;
  e.simulated = {Simulated("sim_gain", "dBd", f.gainDbd),         Simulated("sim_front_to_back", "dB", f.frontToBackDb),
                 Simulated("sim_beam_h", "deg", f.beamH),         Simulated("sim_beam_v", "deg", f.beamV),
                 Simulated("sim_feed_r", "ohm", f.feed.real()),   Simulated("sim_feed_x", "ohm", f.feed.imag()),
                 Simulated("sim_vswr_50", "", f.vswr50)};
  return e;
}

Export SpiceExport(const std::vector<std::pair<std::string, rfexport::NetworkResult>>& networks, bool simulate) {
  Export e;
  for (const auto& [prefix, n] : networks) {
    if (!n.ok) {
      e.error = n.error;
      return e;
    }
  }
  e.ok = true;
  for (const auto& [prefix, n] : networks) {
    const std::string netlist = rfexport::SpiceNetlist(n.network);
    if (!e.text.empty()) e.text += '\n';
    e.text += netlist;
    if (!simulate || !e.message.empty()) continue;
    const rfexport::SpiceSimulation s = rfexport::SimulateSpice(netlist);
    if (s.status != rfexport::SimStatus::Ok) {
      e.message = s.message;
      e.simulated.clear();
      continue;
    }
    const rfexport::SpiceFigures& f = s.figures;
    e.simulated.push_back(Simulated("sim_" + prefix + "vswr_f", "", f.vswrAtF));
    e.simulated.push_back(Simulated("sim_" + prefix + "vswr_worst", "", f.worstVswr));
    e.simulated.push_back(Simulated("sim_" + prefix + "worst_f", "MHz", f.worstHz / 1e6));
    e.simulated.push_back(Simulated("sim_" + prefix + "zin_r", "ohm", f.inputAtF.real()));
    e.simulated.push_back(Simulated("sim_" + prefix + "zin_x", "ohm", f.inputAtF.imag()));
  }
  return e;
}

}  // namespace cli
