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

Export SpiceExport(const std::vector<std::pair<std::string, rfexport::NetworkResult>>& networks, bool simulate,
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
  e.text = parts.size() == 1 ? rfexport::SpiceNetlist(parts.front().second)
                             : rfexport::SpiceNetlist(title, parts);
  if (!simulate) return e;
  const rfexport::SpiceSimulations s =
      rfexport::SimulateSpice(e.text, parts.size() == 1 ? std::vector<std::string>{""} : prefixes);
  if (s.status != rfexport::SimStatus::Ok) {
    e.message = s.message;
    return e;
  }
  for (size_t i = 0; i < s.figures.size() && i < prefixes.size(); ++i) {
    const rfexport::SpiceFigures& f = s.figures[i];
    const std::string p = "sim_" + prefixes[i];
    e.simulated.push_back(Simulated(p + "vswr_f", "", f.vswrAtF));
    e.simulated.push_back(Simulated(p + "vswr_worst", "", f.worstVswr));
    e.simulated.push_back(Simulated(p + "worst_f", "MHz", f.worstHz / 1e6));
    e.simulated.push_back(Simulated(p + "zin_r", "ohm", f.inputAtF.real()));
    e.simulated.push_back(Simulated(p + "zin_x", "ohm", f.inputAtF.imag()));
  }
  return e;
}

}  // namespace cli
