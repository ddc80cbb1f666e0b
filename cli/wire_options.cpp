#include "cli/wire_options.hpp"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "analysis/wire_gauge.hpp"

namespace cli {

double decimalOption(Inputs& in, Report& out, std::string_view name, Unit unit) {
  const std::string typed = in.text(name);
  const QuantityText q = parseQuantity(typed, unit);
  if (!q.error.empty()) throw InputError{"--" + std::string(name), typed, q.error};
  // strtod, not from_chars: the web build's C++ library has no floating from_chars.
  const double v = std::strtod(q.text.c_str(), nullptr);
  if (!std::isfinite(v)) in.refuse(name, "beyond the number range");
  if (!(v > 0)) in.refuse(name);
  out.inputs.push_back(result(name, unitName(unit), v, Digits::Double));
  return v;
}

std::optional<WireOption> wireOption(Inputs& in, Report& out, std::string_view diameter) {
  const std::string d(diameter);
  if (in.given(diameter) + in.given("awg") + in.given("swg") > 1)
    throw InputError{"--" + d, "", "give at most one of --" + d + ", --awg and --swg"};
  for (const auto& [name, gauge] : {std::pair{"awg", analysis::Gauge::Awg}, std::pair{"swg", analysis::Gauge::Swg}}) {
    if (!in.given(name)) continue;
    const std::string typed = in.text(name);
    const std::optional<double> mm = analysis::gaugeDiameterMm(gauge, typed);
    if (!mm) in.refuse(name, "no size of the gauge");
    Field f;
    f.name = name;
    f.word = typed;
    out.inputs.push_back(f);
    return WireOption{*mm, true};
  }
  if (!in.given(diameter)) return std::nullopt;
  return WireOption{decimalOption(in, out, diameter, Unit::mm), false};
}

void reportCoilFigures(Report& out, const analysis::CoilFigures& c, std::optional<double> wireMm,
                       std::string_view original) {
  if (!c.ok()) {
    out.solved = false;
    out.failure = std::string(analysis::faultReason(c.fault));
    return;
  }
  if (wireMm) out.results.push_back(result("wire", "mm", *wireMm, Digits::Double));
  out.results.push_back(result("L_accurate", "uH", c.lAccurateUh, Digits::Double));
  out.results.push_back(result("self_capacitance", "pF", c.selfCapacitancePf, Digits::Double));
  out.results.push_back(result("srf", "MHz", c.srfMhz, Digits::Double));
  if (c.withFrequency) {
    out.results.push_back(result("q", "", c.q, Digits::Double));
    out.results.push_back(result("esr", "ohm", c.esrOhm, Digits::Double));
  }
  out.warnings.push_back(std::string(c.withFrequency ? "L_accurate, self_capacitance, srf, q, esr: modern figures "
                                                       "(Nagaoka-Rosa, Medhurst, Dowell); "
                                                     : "L_accurate, self_capacitance, srf: modern figures "
                                                       "(Nagaoka-Rosa, Medhurst); ") +
                         std::string(original));
  for (std::string& w : analysis::coilWarnings(c)) out.warnings.push_back(std::move(w));
}

}  // namespace cli
