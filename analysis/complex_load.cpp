#include "analysis/complex_load.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "analysis/plain_number.hpp"

namespace analysis {
namespace {

bool finite(std::complex<double> z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

std::string picofarads(double farads) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.4g pF", farads * 1e12);
  for (char* c = buffer; *c; ++c)
    if (*c == ',') *c = '.';
  return buffer;
}

}  // namespace

std::optional<ParallelEquivalent> toParallel(std::complex<double> Z) {
  const double R = Z.real(), X = Z.imag();
  if (!finite(Z) || !(R > 0)) return std::nullopt;
  const double m2 = R * R + X * X;
  ParallelEquivalent p{m2 / R, std::nullopt};
  if (X != 0) p.Xp = m2 / X;
  return p;
}

std::optional<std::complex<double>> toSeries(const ParallelEquivalent& p) {
  if (!std::isfinite(p.Rp) || !(p.Rp > 0)) return std::nullopt;
  if (!p.Xp) return std::complex<double>(p.Rp, 0);
  const double Rp = p.Rp, Xp = *p.Xp;
  if (!std::isfinite(Xp) || Xp == 0) return std::nullopt;
  const double d = Rp * Rp + Xp * Xp;
  return std::complex<double>(Rp * Xp * Xp / d, Rp * Rp * Xp / d);
}

ShuntAbsorption absorbIntoShuntCapacitor(double designedC, const std::optional<double>& Xp, double frequencyHz,
                                         std::string_view name, std::string_view endName) {
  ShuntAbsorption a;
  a.name = std::string(name);
  if (!std::isfinite(designedC) || !(designedC > 0) || !std::isfinite(frequencyHz) || !(frequencyHz > 0) ||
      (Xp && (!std::isfinite(*Xp) || *Xp == 0))) {
    a.reason = a.name + " cannot be computed: its capacitance, the frequency and the reactance must be given";
    return a;
  }
  const double w = 2 * std::numbers::pi * frequencyHz;
  // In parallel, susceptances add: w C' - 1/Xp = w C.
  a.change = Xp ? 1 / (w * *Xp) : 0;
  const double C = designedC + a.change;
  // Used up to rounding is no capacitor either.
  if (!(C > 1e-9 * designedC)) {
    a.verdict = AbsorbVerdict::NegativeCapacitor;
    a.reason = a.name + " would be negative: the " + std::string(endName) + "'s own " + picofarads(-a.change) +
               " exceeds its " + picofarads(designedC);
    return a;
  }
  a.verdict = AbsorbVerdict::Absorbed;
  a.capacitance = C;
  a.reactance = -1 / (w * C);
  return a;
}

SeriesAbsorption absorbIntoSeriesInductor(double designedL, double X, double frequencyHz, std::string_view name,
                                          std::string_view endName) {
  SeriesAbsorption a;
  a.name = std::string(name);
  if (!std::isfinite(designedL) || !(designedL > 0) || !std::isfinite(frequencyHz) || !(frequencyHz > 0) ||
      !std::isfinite(X)) {
    a.reason = a.name + " cannot be computed: its inductance, the frequency and the reactance must be given";
    return a;
  }
  const double w = 2 * std::numbers::pi * frequencyHz;
  // In series, reactances add: w L' + X = w L.
  a.change = -X / w;
  const double L = designedL + a.change;
  if (!(L > 1e-9 * designedL)) {
    char text[160];
    std::snprintf(text, sizeof text, " would be negative: the %.*s's own %.6g uH exceeds its %.6g uH",
                  static_cast<int>(endName.size()), endName.data(), -a.change * 1e6, designedL * 1e6);
    a.verdict = AbsorbVerdict::NegativeInductor;
    a.reason = a.name + text;
    return a;
  }
  a.verdict = AbsorbVerdict::Absorbed;
  a.inductance = L;
  return a;
}

ComplexParse parseComplex(std::string_view text) {
  ComplexParse r;
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  auto fail = [&](std::string why) {
    r.value.reset();
    r.error = std::move(why);
    r.position = i;
    return r;
  };
  auto isUnit = [&](size_t k) { return k < text.size() && (text[k] == 'j' || text[k] == 'i'); };
  // One signed term: a number, a number with j or i after it, or j or i with
  // a number after it.
  struct Term {
    double value;
    bool imaginary;
  };
  auto term = [&](bool negative, std::optional<Term>& out) -> bool {
    const size_t start = i;
    bool prefix = isUnit(i);
    if (prefix) ++i;
    size_t used = 0;
    std::optional<double> v = readPlainNumber(text.substr(i), used);
    if (!v || text[i] == '+' || text[i] == '-') {
      i = start;
      return false;
    }
    i += used;
    bool imaginary = prefix;
    if (!prefix && isUnit(i)) {
      imaginary = true;
      ++i;
    }
    out = Term{negative ? -*v : *v, imaginary};
    return true;
  };

  skipSpaces();
  if (i == text.size()) return fail("no value");
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i++] == '-';
    skipSpaces();
  }
  std::optional<Term> first;
  if (i == text.size() || !term(negative, first)) return fail("a number expected");
  std::complex<double> z =
      first->imaginary ? std::complex<double>(0, first->value) : std::complex<double>(first->value, 0);
  skipSpaces();
  if (i < text.size()) {
    if (text[i] != '+' && text[i] != '-') return fail(std::string("unexpected '") + text[i] + "'");
    if (first->imaginary) return fail("the real part comes first");
    negative = text[i++] == '-';
    skipSpaces();
    std::optional<Term> second;
    if (i == text.size() || !term(negative, second)) return fail("a number expected");
    if (!second->imaginary) return fail("the second part needs j or i");
    z.imag(second->value);
    skipSpaces();
    if (i < text.size()) return fail(std::string("unexpected '") + text[i] + "'");
  }
  r.value = z;
  r.position = text.size();
  return r;
}

}  // namespace analysis
