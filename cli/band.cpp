#include "cli/band.hpp"

#include <cmath>
#include <cstdlib>

#include "analysis/ladder.hpp"
#include "cli/command.hpp"
#include "cli/export/network_analysis.hpp"
#include "cli/exports.hpp"
#include "cli/quantity.hpp"

namespace cli {

std::optional<Band> parseBand(const std::string& text, std::string& error) {
  Band b;
  double* parts[] = {&b.startMHz, &b.stopMHz, &b.stepMHz};
  std::string rest = text;
  for (int i = 0; i < 3; ++i) {
    const size_t colon = rest.find(':');
    if ((i < 2) == (colon == std::string::npos)) {
      error = "expected START:STOP:STEP";
      return std::nullopt;
    }
    const std::string part = rest.substr(0, colon);
    const QuantityText q = parseQuantity(part, Unit::MHz);
    if (!q.error.empty()) {
      error = part + ": " + q.error;
      return std::nullopt;
    }
    *parts[i] = std::strtod(q.text.c_str(), nullptr);
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
  }
  if (!(b.startMHz > 0) || !(b.stopMHz >= b.startMHz) || !(b.stepMHz > 0) || !std::isfinite(b.stopMHz)) {
    error = "the band needs 0 < START <= STOP and a STEP above 0";
    return std::nullopt;
  }
  if ((b.stopMHz - b.startMHz) / b.stepMHz + 1 > analysis::kMaxBandPoints) {
    error = "more than " + std::to_string(analysis::kMaxBandPoints) + " frequencies";
    return std::nullopt;
  }
  return b;
}

std::vector<Field> bandColumns(const std::vector<std::string>& prefixes, bool withLoss) {
  std::vector<Field> c{result("test_f", "MHz", 0, Digits::Double)};
  for (const std::string& p : prefixes) {
    c.push_back(result(p + "zin_r", "ohm", 0, Digits::Double));
    c.push_back(result(p + "zin_x", "ohm", 0, Digits::Double));
    c.push_back(result(p + "vswr", "", 0, Digits::Double));
    c.push_back(result(p + "return_loss", "dB", 0, Digits::Double));
    if (withLoss) c.push_back(result(p + "insertion_loss", "dB", 0, Digits::Double));
  }
  return c;
}

void addBand(Report& report, const Band& band, const std::vector<std::pair<std::string, rfexport::Network>>& networks) {
  const std::vector<double> hz = bandFrequencies(band);
  std::vector<std::vector<analysis::LadderPoint>> responses;
  for (const auto& [prefix, n] : networks)
    responses.push_back(analysis::bandResponse(rfexport::analysisLadder(n, band.qu), hz));
  for (size_t i = 0; i < hz.size(); ++i) {
    std::vector<Field> row{result("test_f", "MHz", hz[i] / 1e6, Digits::Double)};
    for (size_t k = 0; k < networks.size(); ++k) {
      const std::string& p = networks[k].first;
      const analysis::LadderPoint& a = responses[k][i];
      row.push_back(result(p + "zin_r", "ohm", a.zin.real(), Digits::Double));
      row.push_back(result(p + "zin_x", "ohm", a.zin.imag(), Digits::Double));
      row.push_back(result(p + "vswr", "", a.vswr, Digits::Double));
      row.push_back(result(p + "return_loss", "dB", a.returnLossDb, Digits::Double));
      if (band.qu > 0) row.push_back(result(p + "insertion_loss", "dB", a.transducerLossDb, Digits::Double));
    }
    report.table.rows.push_back(std::move(row));
  }
}

}  // namespace cli
