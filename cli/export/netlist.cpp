#include "cli/export/netlist.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace rfexport {

namespace {

using numeric::Real48;

std::string num(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

// An entered value for a comment: 1.8 rather than its 6-byte 1.79999999999927.
std::string entered(Real48 v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", v.toDouble());
  return buf;
}

// A value for a message, as an engineer reads it: pF or uH.
std::string shown(const LadderPart& p) {
  const bool cap = p.kind == LadderPart::ShuntC || p.kind == LadderPart::SeriesC;
  char buf[64];
  if (cap)
    std::snprintf(buf, sizeof buf, "%.6g pF", p.value * 1e12);
  else
    std::snprintf(buf, sizeof buf, "%.6g uH", p.value * 1e6);
  return buf;
}

NetworkResult refused(std::string why) {
  NetworkResult r;
  r.error = std::move(why);
  return r;
}

// A finished network, unless a part is negative or not a number; a part of 0
// is left out (an open capacitor, the limit of an exact L-network ratio).
NetworkResult finished(Network n) {
  std::vector<LadderPart> kept;
  for (const LadderPart& p : n.parts) {
    if (!std::isfinite(p.value)) return refused(p.name + " has no finite value: the network cannot be built");
    if (p.value < 0) return refused(p.name + " is negative (" + shown(p) + "): the network cannot be built");
    if (p.value == 0 && p.kind == LadderPart::SeriesC)
      return refused(p.name + " is 0: a series capacitor of 0 is an open circuit");
    if (p.value > 0) kept.push_back(p);
  }
  for (double v : {n.sourceOhms, n.loadOhms, n.designHz, n.bandLowHz, n.bandHighHz})
    if (!std::isfinite(v) || !(v > 0)) return refused("the network's resistances or frequencies are not positive");
  n.parts = std::move(kept);
  NetworkResult r;
  r.ok = true;
  r.network = std::move(n);
  return r;
}

double asDouble(Real48 v) { return v.toDouble(); }

// The Pi network of pinet and picell, with the Pi-L cell's series L2.
NetworkResult piNetwork(const std::string& program, const char* kind, Real48 Rs, Real48 RL, Real48 Q, Real48 fMHz,
                        const pinet::Reactances& x, bool piL) {
  const pinet::Components c = pinet::componentValues(x, fMHz);
  Network n;
  n.title = program + ": " + kind + " from Rs " + entered(Rs) + " ohm to RL " + entered(RL) + " ohm, loaded Q " +
            entered(Q) + ", " + entered(fMHz) + " MHz";
  n.sourceOhms = asDouble(Rs);
  n.loadOhms = asDouble(RL);
  n.parts.push_back({LadderPart::ShuntC, "C1", x.C1Open ? 0.0 : asDouble(c.C1), ""});
  n.parts.push_back({LadderPart::SeriesL, "L1", asDouble(c.L1), ""});
  n.parts.push_back({LadderPart::ShuntC, "C2", x.C2Open ? 0.0 : asDouble(c.C2), ""});
  if (piL) n.parts.push_back({LadderPart::SeriesL, "L2", asDouble(c.L2), ""});
  setNarrowBand(n, asDouble(c.f));
  return finished(std::move(n));
}

}  // namespace

void setNarrowBand(Network& network, double designHz) {
  network.designHz = designHz;
  network.bandLowHz = designHz * 0.95;
  network.bandHighHz = designHz * 1.05;
}

namespace {

// Upper case, for the tail of an element name; SPICE reads names in any case.
std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The circuit of one network: its nodes are `prefix` + src, in, n1, ..., out,
// its source and load elements end in the prefix.
std::string circuit(const Network& n, const std::string& prefix) {
  std::string tail = prefix;
  while (!tail.empty() && tail.back() == '_') tail.pop_back();
  tail = tail.empty() ? "" : "_" + upper(tail);
  std::string s;
  for (const auto& c : n.comments) s += "* " + c + "\n";
  s += "VS" + tail + " " + prefix + "src 0 DC 0 AC 1\n";
  s += "RSOURCE" + tail + " " + prefix + "src " + prefix + "in " + num(n.sourceOhms) + "\n";
  int series = 0;
  for (const auto& p : n.parts) series += p.kind == LadderPart::SeriesC || p.kind == LadderPart::SeriesL;
  std::string node = prefix + "in";
  // A complex end's reactance as the inductor or capacitor it is at F: the
  // source's between its resistance and the ladder, the load's after its own.
  const double w = 2 * 3.14159265358979323846 * n.designHz;
  auto reactance = [&](const std::string& name, const std::string& a, const std::string& b, double X) {
    return (X > 0 ? "L" + name + " " + a + " " + b + " " + num(X / w)
                  : "C" + name + " " + a + " " + b + " " + num(-1 / (w * X))) +
           "\n";
  };
  if (n.sourceReactance != 0) {
    s += reactance("XSOURCE" + tail, node, prefix + "xs", n.sourceReactance);
    node = prefix + "xs";
  }
  int made = 0;
  for (const auto& p : n.parts) {
    if (!p.note.empty()) s += "* " + p.name + ": " + p.note + "\n";
    std::string line = p.name + " ";
    if (p.kind == LadderPart::ShuntC || p.kind == LadderPart::ShuntL) {
      line += node + " 0 ";
    } else {
      ++made;
      // Appended, not "n" + to_string: g++ 12 at -O3 warns falsely on that.
      std::string next = prefix;
      if (made == series) {
        next += "out";
      } else {
        next += 'n';
        next += std::to_string(made);
      }
      line += node + " " + next + " ";
      node = next;
    }
    s += line + num(p.value) + "\n";
  }
  if (n.loadReactance != 0) {
    s += "RLOAD" + tail + " " + node + " " + prefix + "xl " + num(n.loadOhms) + "\n";
    s += reactance("XLOAD" + tail, prefix + "xl", "0", n.loadReactance);
  } else {
    s += "RLOAD" + tail + " " + node + " 0 " + num(n.loadOhms) + "\n";
  }
  return s;
}

// The analyses of one network and the figures they print, named with the
// prefix: at the design frequency, then over the band.
std::string measures(const Network& n, const std::string& p) {
  // The input impedance follows from v(in) behind a 1 V source and Rs.
  const std::string Rs = num(n.sourceOhms);
  const std::string in = "v(" + p + "in)";
  const std::string measure = "let " + p + "zin = " + Rs + " * " + in + " / (1 - " + in + ")\n" + "let " + p +
                              "rho = abs((" + p + "zin - " + Rs + ") / (" + p + "zin + " + Rs + "))\n" + "let " + p +
                              "vswr = (1 + " + p + "rho) / (1 - " + p + "rho)\n";
  std::string s = "* at the design frequency\n";
  s += "ac lin 1 " + num(n.designHz) + " " + num(n.designHz) + "\n" + measure;
  s += "let " + p + "zin_re_at_f = real(" + p + "zin)\nlet " + p + "zin_im_at_f = imag(" + p + "zin)\nlet " + p +
       "vswr_at_f = " + p + "vswr\n";
  s += "print " + p + "zin_re_at_f " + p + "zin_im_at_f " + p + "vswr_at_f\n";
  s += "* over the band\n";
  s += "ac lin " + std::to_string(n.bandPoints) + " " + num(n.bandLowHz) + " " + num(n.bandHighHz) + "\n" + measure;
  s += "let " + p + "vswr_worst = vecmax(" + p + "vswr)\nprint " + p + "vswr_worst\n";
  s += "meas ac " + p + "vswr_band max " + p + "vswr\n";
  return s;
}

}  // namespace

std::string spiceNetlist(const std::string& title, const std::vector<std::pair<std::string, Network>>& networks) {
  std::string s = "* " + title + "\n";
  s += "* values in ohm, F and H, as the design computes them (not rounded)\n";
  for (const auto& [prefix, n] : networks) {
    if (networks.size() > 1) s += "* " + n.title + "\n";
    s += circuit(n, prefix);
  }
  s += ".control\nset noaskquit\nset numdgt=12\n";
  for (const auto& [prefix, n] : networks) s += measures(n, prefix);
  // A batch run ends with status 0; an interactive run keeps the user's
  // session open on the results.
  s += "if $?batchmode\n  quit 0\nend\n.endc\n.end\n";
  return s;
}

std::string spiceNetlist(const Network& n) { return spiceNetlist(n.title, {{"", n}}); }

NetworkResult pinetNetwork(const pinet::PiInputs& in, Real48 fMHz) {
  const pinet::PiReactanceResult r = pinet::piReactances(in);
  if (!r.solvable) return refused("no solution: no Pi network matches these resistances with this Q");
  NetworkResult n = piNetwork("pinet", "Pi network", in.Rs, in.RL, in.Q, fMHz, r.x, false);
  if (n.ok && r.lNetwork) n.network.comments.push_back("the ratio is that of an L network (Q*Q + 1 = Rs/RL)");
  return n;
}

NetworkResult picellNetwork(const picell::CellInputs& given, Real48 fMHz) {
  picell::CellInputs in = given;
  const bool piL = in.kind == picell::CellKind::PiL;
  if (piL) {
    if (in.Rs < in.RL) return refused("source resistance lower than load resistance: no Pi-L cell");
    if (in.Ri == 0) in.Ri = picell::defaultRi(in.Rs, in.RL);
    if (!picell::riAccepted(in.Rs, in.RL, in.Ri)) return refused("Ri must lie between RL and Rs");
  }
  const picell::CellReactanceResult r = picell::cellReactances(in);
  if (!r.solvable) return refused("no solution: the cell cannot be built for these values");
  NetworkResult n = piNetwork("picell", piL ? "Pi-L cell" : "Pi cell", in.Rs, in.RL, in.Q, fMHz, r.x, piL);
  if (n.ok && piL) n.network.comments.push_back("intermediate resistance Ri " + entered(in.Ri) + " ohm");
  return n;
}

NetworkResult pimatchNetwork(const pimatch::DesignInputs& in, double sweepFirstMHz, double sweepLastMHz) {
  const pimatch::Design d = pimatch::synthesize(in);
  if (!d.solved) return refused("there is no solution: the design cubic has no root above 1");
  Network n;
  n.title = "pimatch: broadband pi network from the amplifier's " + entered(in.Ra) + " ohm to the line's " +
            entered(in.Rl) + " ohm, " + entered(in.F1) + " to " + entered(in.F2) + " MHz";
  n.comments.push_back("CS is the stray capacitance at the amplifier end; the design took it off " +
                       std::string(d.Swapped ? "C2" : "C1"));
  n.sourceOhms = asDouble(in.Ra);
  n.loadOhms = asDouble(in.Rl);
  const LadderPart C1{LadderPart::ShuntC, "C1", asDouble(d.C1), d.Swapped ? "at the load end" : "at the source end"};
  const LadderPart C2{LadderPart::ShuntC, "C2", asDouble(d.C2), d.Swapped ? "at the source end" : "at the load end"};
  n.parts.push_back({LadderPart::ShuntC, "CS", asDouble(in.Cs) * 1e-12, "stray"});
  n.parts.push_back(d.Swapped ? C2 : C1);
  n.parts.push_back({LadderPart::SeriesL, "L", asDouble(d.L), ""});
  n.parts.push_back(d.Swapped ? C1 : C2);
  n.designHz = asDouble(d.F0);
  const bool sweep = sweepFirstMHz < sweepLastMHz && sweepFirstMHz > 0;
  n.bandLowHz = sweep ? sweepFirstMHz * 1e6 : std::min(asDouble(in.F1), asDouble(in.F2)) * 1e6;
  n.bandHighHz = sweep ? sweepLastMHz * 1e6 : std::max(asDouble(in.F1), asDouble(in.F2)) * 1e6;
  n.comments.push_back(std::string(sweep ? "the band is the sweep's" : "the band is the design's") +
                       ", the design frequency its geometric centre");
  return finished(std::move(n));
}

namespace {

std::string noDesignText(const vhfamp::MatchingResult& r) {
  using vhfamp::NoDesign;
  switch (r.failure) {
    case NoDesign::ZeroF: return "F is 0";
    case NoDesign::NegativeF: return "F is negative";
    case NoDesign::ZeroPo: return "Po is 0";
    case NoDesign::RizNotAboveRc: return "Riz is not above Rc = Vcc^2 / (2 Po)";
    case NoDesign::NegativePo: return "Po is negative";
    case NoDesign::ZeroCout: return "Cout is 0";
    case NoDesign::ZeroRul: return "Rul is 0";
    case NoDesign::RvBelowRul: return "Rv = (Q^2 + 1) Rb is below Rul";
    case NoDesign::QEqualsK: return "Q equals k = sqrt(Rv / Rul - 1)";
    case NoDesign::InfiniteComponent: return "a capacitor would be infinite";
    case NoDesign::ComponentTooLarge: return "a component is too large";
    case NoDesign::NegativeComponent: {
      constexpr std::array<std::string_view, vhfamp::kComponents> names{"C1", "C2", "C3", "C4", "L1", "L3", "L4"};
      const std::string name(r.component < vhfamp::kComponents ? names[r.component] : "a component");
      return name + " is negative";
    }
    case NoDesign::OutOfRange: return "a value is out of range";
    case NoDesign::None: break;
  }
  return "";
}

NetworkResult vhfampNetwork(const vhfamp::MatchingInputs& in, bool output) {
  const vhfamp::MatchingResult r = vhfamp::matchingComponents(in);
  if (!r.ok()) return refused("no design: " + noDesignText(r));
  auto pF = [&](vhfamp::Component c) { return asDouble(r.value[c]) * 1e-12; };
  auto nH = [&](vhfamp::Component c) { return asDouble(r.value[c]) * 1e-9; };
  Network n;
  if (!output) {
    n.title = "vhfamp: input network from Rul " + entered(in.Rul) + " ohm to the base's Rb " + entered(in.Rb) +
              " ohm, Q " + entered(in.Q) + ", " + entered(in.F) + " MHz";
    n.sourceOhms = asDouble(in.Rul);
    n.loadOhms = asDouble(in.Rb);
    n.parts = {{LadderPart::SeriesC, "C1", pF(vhfamp::C1), ""},
               {LadderPart::ShuntC, "C2", pF(vhfamp::C2), ""},
               {LadderPart::SeriesL, "L1", nH(vhfamp::L1), ""}};
  } else {
    n.title = "vhfamp: output network from the collector's Rc " + entered(r.x.Rc) + " ohm to Riz " + entered(in.Riz) +
              " ohm, Q " + entered(in.Q) + ", " + entered(in.F) + " MHz";
    n.comments.push_back("Rc = Vcc^2 / (2 Po) with Vcc " + entered(in.Vcc) + " V and Po " + entered(in.Po) + " W");
    n.sourceOhms = asDouble(r.x.Rc);
    n.loadOhms = asDouble(in.Riz);
    n.parts = {{LadderPart::ShuntC, "COUT", asDouble(in.Cout) * 1e-12, "the transistor's output capacitance"},
               {LadderPart::ShuntL, "L3", nH(vhfamp::L3), "to Vcc, an AC ground"},
               {LadderPart::SeriesL, "L4", nH(vhfamp::L4), ""},
               {LadderPart::SeriesC, "C3", pF(vhfamp::C3), ""},
               {LadderPart::ShuntC, "C4", pF(vhfamp::C4), ""}};
  }
  setNarrowBand(n, asDouble(in.F) * 1e6);
  return finished(std::move(n));
}

}  // namespace

NetworkResult vhfampInputNetwork(const vhfamp::MatchingInputs& in) { return vhfampNetwork(in, false); }
NetworkResult vhfampOutputNetwork(const vhfamp::MatchingInputs& in) { return vhfampNetwork(in, true); }

}  // namespace rfexport
