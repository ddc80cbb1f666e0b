#include "cli/export/builtin_simulation.hpp"

#include <cmath>
#include <cstdio>

#include "analysis/yagi_solver.hpp"

namespace rfexport {

namespace {

std::string elementName(const NecAntenna& antenna, int index) {
  const auto& e = antenna.elements[static_cast<size_t>(index)];
  return e.name.empty() ? "element " + std::to_string(index + 1) : e.name;
}

NecSimulation solveAt(const NecAntenna& antenna, double frequencyMHz, double z0) {
  NecSimulation sim;
  analysis::YagiModel model = yagiModel(antenna);
  model.frequencyMHz = frequencyMHz;
  analysis::YagiOptions options;
  options.z0 = z0;
  const analysis::YagiResult r = analysis::solveYagi(model, options);
  if (!r.ok) {
    // The solver names wires by index; the message names the element.
    std::string why = r.error;
    for (int i = static_cast<int>(antenna.elements.size()) - 1; i >= 0; --i) {
      const std::string wire = "wire " + std::to_string(i);
      if (const size_t at = why.find(wire); at != std::string::npos)
        why.replace(at, wire.size(), elementName(antenna, i));
    }
    sim.message = "the built-in solver cannot solve the antenna: " + why;
    return sim;
  }
  NecFigures& f = sim.figures;
  f.gainDbi = r.gainDbi;
  f.gainDbd = r.gainDbd;
  f.frontToBackDb = r.frontToBackDb;
  f.beamH = r.beamH;
  f.beamV = r.beamV;
  f.feed = r.feed;
  f.vswr50 = vswr(r.feed, 50);
  f.sideLobeDb = r.sideLobeDb;
  f.referenceOhms = z0;
  f.vswr = r.vswr;
  f.patternH.assign(r.patternH.begin(), r.patternH.end());
  f.patternV.assign(r.patternV.begin(), r.patternV.end());
  f.segments = r.segments;
  sim.status = SimStatus::Ok;
  return sim;
}

}  // namespace

analysis::YagiModel yagiModel(const NecAntenna& antenna) {
  analysis::YagiModel m;
  m.frequencyMHz = antenna.frequencyMHz;
  for (const NecElement& e : antenna.elements)
    m.wires.push_back({e.positionMm / 1000, e.lengthMm / 1000, e.diameterMm / 2000});
  m.driven = antenna.driven;
  return m;
}

NecSimulation simulateBuiltin(const NecAntenna& antenna, double z0) {
  return solveAt(antenna, antenna.frequencyMHz, z0);
}

NecBandSimulation simulateBuiltinBand(const NecAntenna& antenna, double startMHz, double stopMHz, double stepMHz,
                                      double z0) {
  NecBandSimulation band;
  if (!(startMHz > 0) || !(stopMHz >= startMHz) || !(stepMHz > 0) || !std::isfinite(stopMHz) ||
      (stopMHz - startMHz) / stepMHz > 10000) {
    band.message = "the band needs 0 < START <= STOP and a STEP above 0 giving at most 10001 frequencies";
    return band;
  }
  const int steps = static_cast<int>(std::floor((stopMHz - startMHz) / stepMHz + 1e-3));
  for (int i = 0; i <= steps; ++i) {
    const double f = startMHz + i * stepMHz;
    NecSimulation s = solveAt(antenna, f, z0);
    if (s.status != SimStatus::Ok) {
      char at[32];
      std::snprintf(at, sizeof at, "%g MHz: ", f);
      band.message = at + s.message;
      band.rows.clear();
      return band;
    }
    band.rows.push_back({f, s.figures});
  }
  band.status = SimStatus::Ok;
  return band;
}

}  // namespace rfexport
