#include "cli/command.hpp"

#include <stdexcept>

#include "programs/registry.hpp"

namespace cli {

using numeric::NumberBuild;

const OptionSpec& Inputs::Spec(std::string_view name) const {
  for (const OptionSpec& o : command_.options)
    if (o.name == name) return o;
  // A command asks only for its own options: anything else is a slip in its table.
  throw std::logic_error("no option --" + std::string(name));
}

bool Inputs::Given(std::string_view name) const { return given_.count(std::string(name)) != 0; }

std::string Inputs::Text(std::string_view name) const {
  auto it = given_.find(std::string(name));
  if (it != given_.end()) return it->second;
  const OptionSpec& spec = Spec(name);
  if (spec.def.empty()) {
    throw InputError{"--" + std::string(name), "",
                     "required (" + std::string(spec.help) + ", " + std::string(spec.range) + ")"};
  }
  return std::string(spec.def);
}

std::string Inputs::Decimal(std::string_view name) const {
  const OptionSpec& spec = Spec(name);
  const std::string text = Text(name);
  QuantityText q = ParseQuantity(text, spec.unit);
  if (!q.error.empty()) throw InputError{"--" + std::string(name), text, q.error};
  return q.text;
}

void Inputs::Keep(const OptionSpec& spec, double value, Digits digits) {
  report_.inputs.push_back(Result(spec.name, UnitName(spec.unit), value, digits));
}

void Inputs::Refuse(std::string_view name, std::string_view why, std::string_view allowed) const {
  const OptionSpec& spec = Spec(name);
  std::string message = why.empty() ? "out of range" : std::string(why);
  throw InputError{"--" + std::string(name), Text(name),
                   message + "; allowed: " + std::string(allowed.empty() ? spec.range : allowed)};
}

numeric::Real48 Inputs::Real(std::string_view name) {
  numeric::RealConversion c = numeric::convertReal(Decimal(name), NumberBuild::Real48);
  if (c.errorPos != 0) Refuse(name, "beyond the number range");
  numeric::Real48 v(c.value);
  Keep(Spec(name), v.toDouble(), Digits::Real48);
  return v;
}

long double Inputs::Extended(std::string_view name) {
  numeric::RealConversion c = numeric::convertReal(Decimal(name), NumberBuild::Extended);
  if (c.errorPos != 0) Refuse(name, "beyond the number range");
  Keep(Spec(name), static_cast<double>(c.value), Digits::Real48);
  return c.value;
}

float Inputs::Single(std::string_view name) {
  std::optional<float> v = numeric::parsePromptNumber(Decimal(name));
  if (!v) Refuse(name, "beyond the number range");
  Keep(Spec(name), *v, Digits::Float);
  return *v;
}

numeric::Real48 Inputs::PositiveReal(std::string_view name) {
  const numeric::Real48 v = Real(name);
  if (!(v > numeric::Real48(0))) Refuse(name);
  return v;
}

float Inputs::PositiveSingle(std::string_view name) {
  const float v = Single(name);
  if (!(v > 0)) Refuse(name);
  return v;
}

std::string Inputs::Word(std::string_view name) {
  const OptionSpec& spec = Spec(name);
  const std::string text = Text(name);
  std::string_view choices = spec.range;
  while (!choices.empty()) {
    size_t bar = choices.find('|');
    if (choices.substr(0, bar) == text) {
      Field f;
      f.name = spec.name;
      f.word = text;
      report_.inputs.push_back(f);
      return text;
    }
    if (bar == std::string_view::npos) break;
    choices.remove_prefix(bar + 1);
  }
  Refuse(name, "not one of the choices");
}

Field Result(std::string_view name, std::string_view unit, double value, Digits digits) {
  Field f;
  f.name = name;
  f.unit = unit;
  f.value = value;
  f.digits = digits;
  return f;
}

std::span<const ProgramSpec> Programs() {
  // In the registry's order; a registered program without an adapter here
  // is a slip that the tests catch.
  static const std::vector<ProgramSpec> kSpecs = [] {
    const ProgramSpec all[] = {QelvoSpec(),  TormelixSpec(), PimatchSpec(), CoilhelixSpec(),
                               PicellSpec(), PinetSpec(),    VhfampSpec()};
    std::vector<ProgramSpec> specs;
    for (const programs::Program& p : programs::kPrograms)
      for (const ProgramSpec& s : all)
        if (s.name == p.name) specs.push_back(s);
    return specs;
  }();
  return kSpecs;
}

const ProgramSpec* FindProgram(std::string_view name) {
  for (const ProgramSpec& p : Programs())
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace cli
