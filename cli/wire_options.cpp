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

}  // namespace cli
