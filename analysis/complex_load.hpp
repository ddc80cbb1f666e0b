// A Pi network to a complex load, or from a complex source: the end's series
// impedance R + jX seen as its parallel equivalent Rp || Xp, the network
// designed for Rp, and Xp absorbed into the shunt capacitor at that end.
// Also the complex values as users type them.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <string_view>

namespace analysis {

// Rp in ohms; Xp in ohms, none when X is 0 (nothing in parallel: an open),
// positive inductive, negative capacitive.
struct ParallelEquivalent {
  double Rp = 0;
  std::optional<double> Xp;
};

// R + jX (R > 0) as Rp || jXp: Rp = (R^2 + X^2)/R, Xp = (R^2 + X^2)/X.
// None for R not positive or a value that is not finite.
std::optional<ParallelEquivalent> toParallel(std::complex<double> Z);
// And back: Z = Rp jXp / (Rp + jXp). None for Rp not positive.
std::optional<std::complex<double>> toSeries(const ParallelEquivalent& p);

enum class AbsorbVerdict {
  Absorbed,
  NegativeCapacitor,  // the end's own capacitance exceeds the designed capacitor
  NegativeInductor,   // the end's own inductance exceeds the designed series inductor
  BadInput,           // designed capacitance or frequency not positive, Xp 0
};

struct ShuntAbsorption {
  AbsorbVerdict verdict = AbsorbVerdict::BadInput;
  std::string name;        // the capacitor's, as given ("C2")
  double capacitance = 0;  // F, the capacitor to fit when absorbed
  double reactance = 0;    // ohms at F, -1/(w C): negative
  // F: what the capacitor gains (inductive end, +1/(w Xp)) or loses
  // (capacitive end, negative) against the design's value.
  double change = 0;
  // Why it cannot be absorbed, for the front ends that show English text:
  // "C2 would be negative: the load's 150 pF exceeds its 120 pF".
  std::string reason;
  bool ok() const { return verdict == AbsorbVerdict::Absorbed; }
};

// The shunt capacitor C (designed for the real end Rp) in parallel with the
// end's Xp at F Hz: the capacitor to fit so that the two together are the
// designed susceptance w C: C' = C + 1/(w Xp). No Xp: C itself. name names
// the capacitor, endName the end in the reason ("load", "source").
ShuntAbsorption absorbIntoShuntCapacitor(double designedC, const std::optional<double>& Xp, double frequencyHz,
                                         std::string_view name, std::string_view endName);

// A series inductor at an end (the Pi-L cell's L2 at the load) in series
// with the end's own series reactance X: the inductor to fit so that the two
// together are the designed reactance w L: L' = L - X / w.
struct SeriesAbsorption {
  AbsorbVerdict verdict = AbsorbVerdict::BadInput;
  std::string name;
  double inductance = 0;  // H, the inductor to fit when absorbed
  double change = 0;      // H, what it loses (inductive end) or gains
  std::string reason;     // "L2 would be negative: the load's 1.2 uH exceeds its 0.8 uH"
  bool ok() const { return verdict == AbsorbVerdict::Absorbed; }
};
SeriesAbsorption absorbIntoSeriesInductor(double designedL, double X, double frequencyHz, std::string_view name,
                                          std::string_view endName);

// A complex value as typed: "50+20j", "2000 - 150j", "50", "20j", "-j20",
// with i or j after or before the imaginary part, spaces around the sign and
// at either end. Numbers as readPlainNumber reads them (no SI prefixes).
struct ComplexParse {
  std::optional<std::complex<double>> value;
  std::string error;    // empty when parsed
  size_t position = 0;  // where the text stops making sense, from 0
  bool ok() const { return value.has_value(); }
};
ComplexParse parseComplex(std::string_view text);

}  // namespace analysis
