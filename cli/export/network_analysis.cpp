#include "cli/export/network_analysis.hpp"

#include <cstdio>
#include <numbers>

#include "analysis/complex_load.hpp"

namespace rfexport {

namespace {

analysis::LadderPart::Kind kindOf(LadderPart::Kind kind) {
  switch (kind) {
    case LadderPart::ShuntC: return analysis::LadderPart::ShuntC;
    case LadderPart::SeriesC: return analysis::LadderPart::SeriesC;
    case LadderPart::ShuntL: return analysis::LadderPart::ShuntL;
    case LadderPart::SeriesL: return analysis::LadderPart::SeriesL;
  }
  return analysis::LadderPart::ShuntC;
}

}  // namespace

analysis::Ladder analysisLadder(const Network& network, double inductorQ, double capacitorQ) {
  analysis::Ladder ladder;
  ladder.source = network.sourceOhms;
  ladder.load = {network.loadOhms, network.loadReactance};
  // The source's reactance is in series with its resistance: the part the
  // ladder's input meets first, an inductor or a capacitor of it at F.
  if (network.sourceReactance != 0 && network.designHz > 0) {
    const double w = 2 * std::numbers::pi * network.designHz, X = network.sourceReactance;
    ladder.parts.push_back(
        X > 0 ? analysis::LadderPart{analysis::LadderPart::SeriesL, kSourceReactance, X / w, 0}
              : analysis::LadderPart{analysis::LadderPart::SeriesC, kSourceReactance, -1 / (w * X), 0});
  }
  for (const LadderPart& p : network.parts) {
    const bool inductor = p.kind == LadderPart::ShuntL || p.kind == LadderPart::SeriesL;
    ladder.parts.push_back({kindOf(p.kind), p.name, p.value, inductor ? inductorQ : capacitorQ});
  }
  return ladder;
}

double designResistance(std::complex<double> Z, EndForm form) {
  if (form == EndForm::Series) return Z.real();
  const std::optional<analysis::ParallelEquivalent> p = analysis::toParallel(Z);
  return p ? p->Rp : 0;
}

namespace {

std::string formatted(const char* format, double a, double b) {
  char text[200];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

// One end taken into its part; the reason when it cannot be.
std::string absorbEnd(Network& n, std::complex<double> Z, EndForm form, bool source, std::vector<std::string>& notes) {
  const char* end = source ? "source" : "load";
  (source ? n.sourceOhms : n.loadOhms) = Z.real();
  (source ? n.sourceReactance : n.loadReactance) = Z.imag();
  if (Z.imag() == 0) return "";
  n.comments.push_back(std::string("the ") + end + " is " + formatted("%.15g%+.15gj ohm", Z.real(), Z.imag()) +
                       ", designed for its " + (form == EndForm::Parallel ? "parallel" : "series") + " resistance");
  if (n.parts.empty()) return std::string("no part at the ") + end + " end to take its reactance";
  LadderPart& p = source ? n.parts.front() : n.parts.back();
  if (form == EndForm::Parallel) {
    if (p.kind != LadderPart::ShuntC)
      return std::string("no shunt capacitor at the ") + end + " end to take its reactance";
    const analysis::ShuntAbsorption a =
        analysis::absorbIntoShuntCapacitor(p.value, analysis::toParallel(Z)->Xp, n.designHz, p.name, end);
    if (!a.ok()) return a.reason;
    notes.push_back(
        p.name + " took the " + end + "'s reactance" +
        formatted(" (%.6g ohm in parallel): %.6g pF", analysis::toParallel(Z)->Xp.value_or(0), a.capacitance * 1e12) +
        formatted(" instead of %.6g pF", p.value * 1e12, 0));
    p.value = a.capacitance;
    return "";
  }
  if (p.kind != LadderPart::SeriesL)
    return std::string("no series inductor at the ") + end + " end to take its reactance";
  const analysis::SeriesAbsorption a = analysis::absorbIntoSeriesInductor(p.value, Z.imag(), n.designHz, p.name, end);
  if (!a.ok()) return a.reason;
  notes.push_back(p.name + " took the " + end + "'s reactance" +
                  formatted(" (%.6g ohm in series): %.6g uH", Z.imag(), a.inductance * 1e6) +
                  formatted(" instead of %.6g uH", p.value * 1e6, 0));
  p.value = a.inductance;
  return "";
}

}  // namespace

NetworkResult withComplexEnds(const NetworkResult& designed, std::complex<double> Zs, EndForm sourceForm,
                              std::complex<double> ZL, EndForm loadForm, std::vector<std::string>& notes) {
  NetworkResult r = designed;
  if (!r.ok) return r;
  std::string why = absorbEnd(r.network, Zs, sourceForm, true, notes);
  if (why.empty()) why = absorbEnd(r.network, ZL, loadForm, false, notes);
  if (why.empty()) {
    const double vswr = analysis::ladderPoint(analysisLadder(r.network), r.network.designHz).vswr;
    if (!(vswr <= kComplexMatchVswr))
      why = formatted("the fitted network does not match: VSWR %.6g at F (%.6g allowed)", vswr, kComplexMatchVswr);
  }
  if (!why.empty()) {
    r.ok = false;
    r.error = why;
  }
  return r;
}

}  // namespace rfexport
