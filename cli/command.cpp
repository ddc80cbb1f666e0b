#include "cli/command.hpp"

#include <cstdio>
#include <stdexcept>

#include "analysis/complex_load.hpp"

namespace cli {

using numeric::NumberBuild;

const OptionSpec& Inputs::optionNamed(std::string_view name) const {
  for (const OptionSpec& o : command_.options)
    if (o.name == name) return o;
  // A command asks only for its own options: anything else is a slip in its table.
  throw std::logic_error("no option --" + std::string(name));
}

bool Inputs::given(std::string_view name) const { return given_.count(std::string(name)) != 0; }

std::string Inputs::text(std::string_view name) const {
  auto it = given_.find(std::string(name));
  if (it != given_.end()) return it->second;
  const OptionSpec& option = optionNamed(name);
  if (option.def.empty()) {
    throw InputError{"--" + std::string(name), "",
                     "required (" + std::string(option.help) + ", " + std::string(option.range) + ")"};
  }
  return std::string(option.def);
}

std::string Inputs::decimal(std::string_view name) const {
  const OptionSpec& option = optionNamed(name);
  const std::string typed = text(name);
  QuantityText q = parseQuantity(typed, option.unit);
  if (!q.error.empty()) throw InputError{"--" + std::string(name), typed, q.error};
  return q.text;
}

void Inputs::keep(const OptionSpec& option, double value, Digits digits) {
  report_.inputs.push_back(result(option.name, unitName(option.unit), value, digits));
}

void Inputs::refuse(std::string_view name, std::string_view why, std::string_view allowed) const {
  const OptionSpec& option = optionNamed(name);
  std::string message = why.empty() ? "out of range" : std::string(why);
  throw InputError{"--" + std::string(name), text(name),
                   message + "; allowed: " + std::string(allowed.empty() ? option.range : allowed)};
}

numeric::Real48 Inputs::real(std::string_view name) {
  numeric::RealConversion c = numeric::convertReal(decimal(name), NumberBuild::Real48);
  if (c.errorPos != 0) refuse(name, "beyond the number range");
  numeric::Real48 v(c.value);
  keep(optionNamed(name), v.toDouble(), Digits::Real48);
  return v;
}

long double Inputs::extended(std::string_view name) {
  numeric::RealConversion c = numeric::convertReal(decimal(name), NumberBuild::Extended);
  if (c.errorPos != 0) refuse(name, "beyond the number range");
  keep(optionNamed(name), static_cast<double>(c.value), Digits::Real48);
  return c.value;
}

float Inputs::single(std::string_view name) {
  std::optional<float> v = numeric::parsePromptNumber(decimal(name));
  if (!v) refuse(name, "beyond the number range");
  keep(optionNamed(name), *v, Digits::Float);
  return *v;
}

numeric::Real48 Inputs::real(std::string_view name, bool (*accepted)(numeric::Real48)) {
  const numeric::Real48 v = real(name);
  if (!accepted(v)) refuse(name);
  return v;
}

long double Inputs::extended(std::string_view name, bool (*accepted)(long double)) {
  const long double v = extended(name);
  if (!accepted(v)) refuse(name);
  return v;
}

float Inputs::single(std::string_view name, bool (*accepted)(float)) {
  const float v = single(name);
  if (!accepted(v)) refuse(name);
  return v;
}

std::optional<std::complex<double>> Inputs::complexOhms(std::string_view name) {
  const std::string typed = text(name);
  // No SI prefix or unit holds a j or an i: only an impedance does.
  if (typed.find_first_of("ji") == std::string::npos) return std::nullopt;
  const analysis::ComplexParse z = analysis::parseComplex(typed);
  if (!z.ok()) refuse(name, "not an impedance R+jX (" + z.error + ")", "R+jX ohms with R above 0, such as 50+20j");
  if (!(z.value->real() > 0)) refuse(name, "the resistance must be above 0", "R+jX ohms with R above 0");
  char shownValue[80];
  std::snprintf(shownValue, sizeof shownValue, "%.15g%+.15gj", z.value->real(), z.value->imag());
  Field f;
  f.name = name;
  f.word = shownValue;
  report_.inputs.push_back(f);
  return z.value;
}

std::string Inputs::word(std::string_view name) {
  const OptionSpec& option = optionNamed(name);
  const std::string typed = text(name);
  std::string_view choices = option.range;
  while (!choices.empty()) {
    size_t bar = choices.find('|');
    if (choices.substr(0, bar) == typed) {
      Field f;
      f.name = option.name;
      f.word = typed;
      report_.inputs.push_back(f);
      return typed;
    }
    if (bar == std::string_view::npos) break;
    choices.remove_prefix(bar + 1);
  }
  refuse(name, "not one of the choices");
}

Field result(std::string_view name, std::string_view unit, double value, Digits digits) {
  Field f;
  f.name = name;
  f.unit = unit;
  f.value = value;
  f.digits = digits;
  return f;
}

}  // namespace cli
