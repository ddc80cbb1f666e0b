#include "cli/exports.hpp"

#include <cstdlib>
#include <iterator>

#include "analysis/ladder.hpp"
#include "cli/export/builtin_simulation.hpp"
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

constexpr const char* kNecFigures[][2] = {{"sim_gain", "dBd"},   {"sim_front_to_back", "dB"}, {"sim_beam_h", "deg"},
                                          {"sim_beam_v", "deg"}, {"sim_feed_r", "ohm"},       {"sim_feed_x", "ohm"},
                                          {"sim_vswr_50", ""},   {"sim_side_lobe", "dB"}};
constexpr const char* kSpiceFigures[][2] = {
    {"vswr_f", ""}, {"vswr_worst", ""}, {"worst_f", "MHz"}, {"zin_r", "ohm"}, {"zin_x", "ohm"}};

// The networks of a program's netlist, by the prefixes of their figures: the
// amplifier's input and output networks share one, the others have one network.
std::vector<std::string> networkPrefixes(std::string_view program) {
  if (program == "vhfamp") return {"in_", "out_"};
  return {""};
}

// A simulator that ran and gave no figures is a failure; one that is not
// installed is only said (the design is as good without it).
template <typename Simulation>
void failed(Export& e, const Simulation& s) {
  e.message = s.message;
  e.simulationFailed = s.status == rfexport::SimStatus::Failed;
  e.timedOut = s.timedOut;
}

// The time limit of one simulator run: RFCALC_SIMULATE_TIMEOUT seconds when
// set to a number from 0.1 to 3600, else the default.
rfexport::SimOptions simOptions() {
  rfexport::SimOptions options;
  if (const char* text = std::getenv("RFCALC_SIMULATE_TIMEOUT")) {
    char* end = nullptr;
    const double seconds = std::strtod(text, &end);
    if (end != text && *end == '\0' && seconds >= 0.1 && seconds <= 3600) options.timeoutSeconds = seconds;
  }
  return options;
}

}  // namespace

std::vector<double> bandFrequencies(const Band& band) {
  return analysis::bandByStep(band.startMHz * 1e6, band.stopMHz * 1e6, band.stepMHz * 1e6);
}

std::vector<Field> simulatedColumns(std::string_view program, std::string_view exportFormat, double z0) {
  std::vector<Field> columns;
  if (exportFormat == "nec") {
    for (const auto& [name, unit] : kNecFigures) columns.push_back(simulated(name, unit, 0));
    if (z0 != 50) columns.push_back(simulated("sim_vswr", "", 0));
  } else if (exportFormat == "spice") {
    for (const std::string& prefix : networkPrefixes(program))
      for (const auto& [name, unit] : kSpiceFigures) columns.push_back(simulated("sim_" + prefix + name, unit, 0));
  }
  return columns;
}

namespace {

// The figures of one simulation, in the order of kNecFigures; the VSWR on
// --z0 only when another line was asked.
std::vector<Field> necFigures(const rfexport::NecFigures& f, double z0) {
  const double values[] = {f.gainDbd,     f.frontToBackDb, f.beamH,  f.beamV,
                           f.feed.real(), f.feed.imag(),   f.vswr50, f.sideLobeDb};
  std::vector<Field> fields;
  for (size_t i = 0; i < std::size(values); ++i)
    fields.push_back(simulated(kNecFigures[i][0], kNecFigures[i][1], values[i]));
  if (z0 != 50) fields.push_back(simulated("sim_vswr", "", rfexport::vswr(f.feed, z0)));
  return fields;
}

// One simulation of the antenna at its frequency, by the solver asked for.
rfexport::NecSimulation simulateAntenna(const rfexport::NecAntenna& antenna, const ExportRequest& request) {
  if (!request.nec2c) return rfexport::simulateBuiltin(antenna, request.z0);
  const std::string deck = rfexport::necDeck(antenna);
  if (deck.empty()) {
    rfexport::NecSimulation s;
    s.message = rfexport::necRefusal(antenna);
    return s;
  }
  return rfexport::simulateNec(deck, simOptions());
}

}  // namespace

std::vector<Field> necBandColumns(double z0) {
  std::vector<Field> columns{simulated("test_f", "MHz", 0)};
  for (const Field& f : necFigures({}, z0)) columns.push_back(f);
  return columns;
}

Export necExport(const rfexport::QelvoEntry& entry, const ExportRequest& request) {
  Export e;
  std::string refusal;
  const std::optional<rfexport::QelvoModel> model = rfexport::qelvoAntenna(entry, &refusal);
  if (!model) {
    e.error = refusal.empty() ? "the entries give no antenna to export" : refusal;
    return e;
  }
  e.ok = true;
  e.text = rfexport::necDeck(model->antenna);
  if (!request.simulate) return e;
  if (request.band) {
    // The design as built, at each frequency of the band.
    for (const double hz : bandFrequencies(*request.band)) {
      rfexport::NecAntenna at = model->antenna;
      at.frequencyMHz = hz / 1e6;
      const rfexport::NecSimulation s = simulateAntenna(at, request);
      if (s.status != rfexport::SimStatus::Ok) {
        failed(e, s);
        e.simulatedRows.clear();
        return e;
      }
      std::vector<Field> row{simulated("test_f", "MHz", at.frequencyMHz)};
      for (const Field& f : necFigures(s.figures, request.z0)) row.push_back(f);
      e.simulatedRows.push_back(std::move(row));
    }
    return e;
  }
  const rfexport::NecSimulation s = simulateAntenna(model->antenna, request);
  if (s.status != rfexport::SimStatus::Ok) {
    failed(e, s);
    return e;
  }
  e.simulated = necFigures(s.figures, request.z0);
  e.patternH = s.figures.patternH;
  e.patternV = s.figures.patternV;
  return e;
}

Export spiceExport(const std::vector<std::pair<std::string, rfexport::NetworkResult>>& networks,
                   const ExportRequest& request, const std::string& title) {
  Export e;
  std::vector<std::pair<std::string, rfexport::Network>> parts;
  std::vector<std::string> prefixes;
  for (const auto& [prefix, n] : networks) {
    if (!n.ok) {
      e.error = n.error;
      return e;
    }
    parts.emplace_back(prefix, n.network);
    if (request.band) {
      // The simulator's band is the one asked for, in steps of the band.
      rfexport::Network& net = parts.back().second;
      net.bandLowHz = request.band->startMHz * 1e6;
      net.bandHighHz = request.band->stopMHz * 1e6;
      net.bandPoints = static_cast<int>(bandFrequencies(*request.band).size());
    }
    prefixes.push_back(prefix);
  }
  e.ok = true;
  // Several networks go into one netlist, each under its prefix.
  e.text = parts.size() == 1 ? rfexport::spiceNetlist(parts.front().second) : rfexport::spiceNetlist(title, parts);
  if (!request.simulate) return e;
  const rfexport::SpiceSimulations s =
      rfexport::simulateSpice(e.text, parts.size() == 1 ? std::vector<std::string>{""} : prefixes, simOptions());
  if (s.status != rfexport::SimStatus::Ok) {
    failed(e, s);
    return e;
  }
  for (size_t i = 0; i < s.figures.size() && i < prefixes.size(); ++i) {
    const rfexport::SpiceFigures& f = s.figures[i];
    const double values[] = {f.vswrAtF, f.worstVswr, f.worstHz / 1e6, f.inputAtF.real(), f.inputAtF.imag()};
    for (size_t k = 0; k < std::size(values); ++k)
      e.simulated.push_back(simulated("sim_" + prefixes[i] + kSpiceFigures[k][0], kSpiceFigures[k][1], values[k]));
  }
  return e;
}

}  // namespace cli
