#include "cli/builder.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/builder.hpp"
#include "analysis/ladder.hpp"
#include "cli/exports.hpp"
#include "pinet/design.hpp"

namespace cli {

namespace {

// The parts that are not bought: pimatch's stray capacitance, the
// transistor's own output capacitance in vhfamp's output network, and a
// complex source's own reactance.
constexpr std::array<std::string_view, 3> kFixedParts{"CS", "COUT", rfexport::kSourceReactance};

// The network's own ladder: without a complex source's reactance, port 1
// at its first part.
analysis::Ladder portLadder(const rfexport::Network& network, double qu) {
  analysis::Ladder ladder = rfexport::analysisLadder(network, qu);
  if (!ladder.parts.empty() && ladder.parts.front().name == rfexport::kSourceReactance)
    ladder.parts.erase(ladder.parts.begin());
  return ladder;
}

std::string_view strayOf(std::string_view program) {
  if (program == "pimatch") return "CS";
  if (program == "vhfamp") return "COUT";
  return {};
}

bool isPartUnit(std::string_view unit) { return unit == "pF" || unit == "uH" || unit == "nH"; }

// The command's parts as its results name them, with their units.
std::vector<ResultSpec> partsOf(const Command& c) {
  std::vector<ResultSpec> parts;
  for (const ResultSpec& r : c.results)
    if (isPartUnit(r.unit)) parts.push_back(r);
  return parts;
}

std::vector<std::string> prefixesOf(std::string_view program) {
  if (program == "vhfamp") return {"in_", "out_"};
  return {""};
}

// A series value, or a sum of two, in the design's unit without the binary
// fraction its scaling leaves (27.6 nH rather than 27.599999999999998).
double seriesValue(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", v);
  return std::strtod(text, nullptr);
}

Field dbl(const std::string& name, std::string_view unit, double v) { return result(name, unit, v, Digits::Double); }

// A part's value in the unit its design result has (pF, uH, nH).
double inUnit(double value, std::string_view unit) {
  if (unit == "pF") return value * 1e12;
  if (unit == "uH") return value * 1e6;
  if (unit == "nH") return value * 1e9;
  return value;
}

Field* findField(std::vector<Field>& fields, std::string_view name) {
  for (Field& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

}  // namespace

std::vector<Field> builderColumns(std::string_view program, const Command& c, const BuildRequest& request, bool band) {
  std::vector<Field> cols;
  std::vector<std::string> rated;
  if (!strayOf(program).empty()) rated.emplace_back(strayOf(program));
  for (const ResultSpec& p : partsOf(c)) rated.emplace_back(p.name);
  if (request.powerW) {
    for (const std::string& p : rated) {
      cols.push_back(dbl(p + "_vpeak", "V", 0));
      cols.push_back(dbl(p + "_irms", "A", 0));
      cols.push_back(dbl(p + "_var", "var", 0));
      if (band) {
        cols.push_back(dbl(p + "_vpeak_band", "V", 0));
        cols.push_back(dbl(p + "_irms_band", "A", 0));
        cols.push_back(dbl(p + "_var_band", "var", 0));
      }
    }
  }
  if (request.series) {
    for (const ResultSpec& p : partsOf(c)) {
      cols.push_back(dbl("snapped_" + std::string(p.name), p.unit, 0));
      if (request.pairs) {
        cols.push_back(dbl("snapped_" + std::string(p.name) + "_a", p.unit, 0));
        cols.push_back(dbl("snapped_" + std::string(p.name) + "_b", p.unit, 0));
      }
    }
    for (const std::string& n : prefixesOf(program)) {
      cols.push_back(dbl(n + "snapped_vswr_f", "", 0));
      cols.push_back(dbl(n + "snapped_match_f", "MHz", 0));
    }
  }
  if (request.tolerances)
    for (const std::string& n : prefixesOf(program)) {
      cols.push_back(dbl(n + "mc_vswr_p95", "", 0));
      cols.push_back(dbl(n + "mc_vswr_worst_corner", "", 0));
    }
  return cols;
}

std::vector<Field> builderBandColumns(std::string_view program, const BuildRequest& request) {
  std::vector<Field> cols;
  if (request.series)
    for (const std::string& n : prefixesOf(program)) cols.push_back(dbl(n + "snapped_vswr", "", 0));
  return cols;
}

std::string measuredLoadPrefix(std::string_view program) { return program == "vhfamp" ? "out_" : ""; }

bool addBuilderFigures(Report& report, std::string_view program, const BuildRequest& request,
                       const std::optional<Band>& band, const BuiltNetworks& networks, std::string& why) {
  const std::vector<double> bandHz = band ? bandFrequencies(*band) : std::vector<double>{};
  const double qu = band ? band->qu : 0;
  std::vector<Field> added;
  for (const auto& [prefix, network] : networks) {
    const analysis::Ladder ladder = rfexport::analysisLadder(network, qu);
    const double F = network.designHz;
    if (request.powerW) {
      // vhfamp's output network delivers the stage's Po; --power is the drive.
      double watts = *request.powerW;
      if (program == "vhfamp" && prefix == "out_")
        if (const Field* po = findField(report.inputs, "po")) watts = po->value;
      for (const analysis::PartRating& r : analysis::partRatings(ladder, F, bandHz, watts)) {
        if (r.name == rfexport::kSourceReactance) continue;
        added.push_back(dbl(r.name + "_vpeak", "V", r.atF.peakVolts));
        added.push_back(dbl(r.name + "_irms", "A", r.atF.rmsAmps));
        added.push_back(dbl(r.name + "_var", "var", r.atF.reactiveVar));
        if (band) {
          added.push_back(dbl(r.name + "_vpeak_band", "V", r.worst.peakVolts));
          added.push_back(dbl(r.name + "_irms_band", "A", r.worst.rmsAmps));
          added.push_back(dbl(r.name + "_var_band", "var", r.worst.reactiveVar));
        }
      }
    }
    analysis::Ladder built = ladder;
    if (request.series) {
      const analysis::SnappedLadder s = analysis::snapLadder(ladder, *request.series, request.pairs, kFixedParts);
      if (!s.ok()) {
        why = s.error;
        return false;
      }
      for (const analysis::SnappedPart& p : s.parts) {
        const Field* designed = findField(report.results, p.name);
        const std::string unit = designed ? designed->unit : "";
        added.push_back(dbl("snapped_" + p.name, unit, seriesValue(inUnit(p.pair.total(), unit))));
        if (request.pairs) {
          added.push_back(dbl("snapped_" + p.name + "_a", unit, seriesValue(inUnit(p.pair.first, unit))));
          added.push_back(dbl("snapped_" + p.name + "_b", unit, seriesValue(inUnit(p.pair.second, unit))));
        }
      }
      added.push_back(dbl(prefix + "snapped_vswr_f", "", analysis::vswrAt(s.ladder, F)));
      added.push_back(dbl(prefix + "snapped_match_f", "MHz", analysis::matchFrequency(s.ladder, F) / 1e6));
      if (band && report.table.rows.size() == bandHz.size()) {
        analysis::Ladder against = s.ladder;
        for (size_t i = 0; i < bandHz.size(); ++i) {
          if (request.load && prefix == measuredLoadPrefix(program))
            against.load = *analysis::loadImpedanceAt(*request.load, bandHz[i]).Z;
          report.table.rows[i].push_back(
              dbl(prefix + "snapped_vswr", "", analysis::ladderPoint(against, bandHz[i]).vswr));
        }
      }
      built = s.ladder;
    }
    if (request.tolerances) {
      // The network as built: the snapped values when a series is given.
      const analysis::LadderTolerance t =
          analysis::ladderTolerance(built, F, *request.tolerances, request.seed, request.trials, kFixedParts);
      if (!t.ok()) {
        why = "the tolerances cannot be applied to this network";
        return false;
      }
      added.push_back(dbl(prefix + "mc_vswr_p95", "", t.monteCarlo.percentile95));
      added.push_back(dbl(prefix + "mc_vswr_worst_corner", "", t.corners.worstFigure));
    }
  }
  report.results.insert(report.results.end(), added.begin(), added.end());
  return true;
}

void applyMeasuredLoad(Report& report, const Band& band, const BuiltNetworks& networks, std::string_view prefix,
                       const analysis::TouchstoneData& load) {
  const std::vector<double> hz = bandFrequencies(band);
  for (const auto& [p, network] : networks) {
    if (p != prefix) continue;
    analysis::Ladder ladder = rfexport::analysisLadder(network, band.qu);
    for (size_t i = 0; i < hz.size() && i < report.table.rows.size(); ++i) {
      ladder.load = *analysis::loadImpedanceAt(load, hz[i]).Z;
      const analysis::LadderPoint a = analysis::ladderPoint(ladder, hz[i]);
      std::vector<Field>& row = report.table.rows[i];
      const std::string n(prefix);
      if (Field* f = findField(row, n + "zin_r")) f->value = a.zin.real();
      if (Field* f = findField(row, n + "zin_x")) f->value = a.zin.imag();
      if (Field* f = findField(row, n + "vswr")) f->value = a.vswr;
      if (Field* f = findField(row, n + "return_loss")) f->value = a.returnLossDb;
      if (Field* f = findField(row, n + "insertion_loss")) f->value = a.transducerLossDb;
    }
  }
}

std::string touchstoneOf(const rfexport::Network& network, const Band& band, double z0, bool twoPort,
                         const analysis::TouchstoneData* load, const std::string& design) {
  analysis::Ladder ladder = portLadder(network, band.qu);
  const std::vector<double> hz = bandFrequencies(band);
  if (twoPort) {
    std::vector<analysis::TwoPortRow> rows;
    for (double f : hz) {
      const analysis::SParameters s = analysis::sParameters(ladder, f, z0);
      rows.push_back({f, s.s11, s.s21, s.s12, s.s22});
    }
    return analysis::writeS2p(design, z0, rows);
  }
  std::vector<analysis::OnePortRow> rows;
  for (double f : hz) {
    if (load) ladder.load = *analysis::loadImpedanceAt(*load, f).Z;
    const analysis::Complex zin = analysis::ladderPoint(ladder, f, 0).zin;
    rows.push_back({f, (zin - z0) / (zin + z0)});
  }
  return analysis::writeS1p(design, z0, rows);
}

numeric::Real48 designOhms(Inputs& in, std::string_view option, std::complex<double> Z, rfexport::EndForm form) {
  const numeric::Real48 R(rfexport::designResistance(Z, form));
  if (!pinet::entryAccepted(R)) in.refuse(option, "the resistance the network is designed for is not above 0");
  return R;
}

FittedEnds fitEnds(const rfexport::NetworkResult& designed, const std::optional<std::complex<double>>& Zs,
                   numeric::Real48 Rs, rfexport::EndForm sourceForm, const std::optional<std::complex<double>>& ZL,
                   numeric::Real48 RL, rfexport::EndForm loadForm) {
  FittedEnds f;
  f.network = rfexport::withComplexEnds(designed, Zs.value_or(Rs.toDouble()), sourceForm, ZL.value_or(RL.toDouble()),
                                        loadForm, f.notes);
  return f;
}

void reportFittedEnds(Report& out, const FittedEnds& fitted) {
  if (!out.solved) return;
  if (!fitted.network.ok) {
    out.solved = false;
    out.failure = fitted.network.error;
    out.results.clear();
    return;
  }
  for (const rfexport::LadderPart& p : fitted.network.network.parts)
    if (Field* f = findField(out.results, p.name)) {
      f->value = inUnit(p.value, f->unit);
      f->digits = Digits::Double;
    }
  out.warnings.insert(out.warnings.end(), fitted.notes.begin(), fitted.notes.end());
}

}  // namespace cli
