// vhfamp on the command line: the input and output matching components of a
// single-transistor VHF power amplifier stage.
#include "vhfamp/command.hpp"

#include <array>

#include "cli/exports.hpp"
#include "console/row_capture.hpp"
#include "vhfamp/design.hpp"
#include "vhfamp/dialogue.hpp"

namespace vhfamp {

namespace {

using cli::Inputs;
using cli::Report;
using cli::Unit;

constexpr std::array<std::string_view, kComponents> kNames{"C1", "C2", "C3", "C4", "L1", "L3", "L4"};
constexpr std::array<std::string_view, kComponents> kUnits{"pF", "pF", "pF", "pF", "nH", "nH", "nH"};

std::string reason(const MatchingResult& r) {
  const std::string name = r.component < kComponents ? std::string(kNames[r.component]) : "";
  switch (r.failure) {
    case NoDesign::ZeroF: return "F is 0";
    case NoDesign::NegativeF: return "F must be above 0";
    case NoDesign::ZeroPo: return "Po is 0";
    case NoDesign::RizNotAboveRc: return "Riz must be above Rc = Vcc*Vcc/(2*Po)";
    case NoDesign::NegativePo: return "Po must be above 0";
    case NoDesign::ZeroCout: return "Cout is 0";
    case NoDesign::ZeroRul: return "Rul is 0";
    case NoDesign::RvBelowRul: return "Rb*(Q*Q+1)/Rul must be at least 1";
    case NoDesign::QEqualsK: return "C2 has no finite value for this Q (Q equals k)";
    case NoDesign::InfiniteComponent: return name + " has no finite value (its reactance is 0)";
    case NoDesign::ComponentTooLarge: return name + " is out of range";
    case NoDesign::NegativeComponent:
      return name + " would be negative (Q below k = sqrt(Rb*(Q*Q+1)/Rul - 1) makes C2 negative)";
    case NoDesign::OutOfRange:
    case NoDesign::None: break;
  }
  return "the values are out of the calculation range";
}

void run(Inputs& in, Report& out) {
  MatchingInputs m;
  m.Rul = in.real("rul");
  m.Rb = in.real("rb");
  m.Riz = in.real("riz");
  m.Vcc = in.real("vcc");
  m.Po = in.real("po");
  m.F = in.real("freq");
  m.Cout = in.real("cout");
  m.Q = in.real("q");
  out.designMHz = m.F.toDouble();
  out.networks = [m] {
    return Report::Networks{{"in_", rfexport::vhfampInputNetwork(m)}, {"out_", rfexport::vhfampOutputNetwork(m)}};
  };
  out.exporter = [networks = out.networks](const cli::ExportRequest& r) {
    return cli::spiceExport(networks(), r, "vhfamp: the input and the output matching network");
  };
  const MatchingResult r = matchingComponents(m);
  if (out.wantScreen) {
    const console::Language language = out.screenInEnglish ? console::Language::English : console::Language::Serbian;
    out.screen = console::capturedRows(numeric::NumberBuild::Real48,
                                       [&](console::WindowConsole& con) { writeResults(con, language, r); });
  }
  if (r.status() != verdict::Status::Made) {
    out.solved = false;
    out.failure = reason(r);
    return;
  }
  for (int c = C1; c < kComponents; ++c) {
    out.results.push_back(cli::real(kNames[c], kUnits[c], r.value[c]));
    if (r.small[c]) out.warnings.push_back(std::string(kNames[c]) + " is below 0.5 " + std::string(kUnits[c]));
  }
  out.results.push_back(cli::real("Rc", "ohm", r.x.Rc));
}

}  // namespace

cli::ProgramSpec commandSpec() {
  return {"vhfamp",
          {{"",
            "the input network C1, C2, L1, the collector coil L3 and the output network L4, C3, C4",
            {{"rul", Unit::Ohm, "amplifier input resistance", "any number", ""},
             {"rb", Unit::Ohm, "transistor base resistance", "any number", ""},
             {"riz", Unit::Ohm, "amplifier output resistance", "any number", ""},
             {"vcc", Unit::V, "supply voltage", "any number", ""},
             {"po", Unit::W, "output power", "any number", ""},
             {"freq", Unit::MHz, "working frequency", "any number", ""},
             {"cout", Unit::pF, "transistor output capacitance", "any number", ""},
             {"q", Unit::None, "loaded Q of the networks", "any number", ""}},
            {{"C1", "pF"},
             {"C2", "pF"},
             {"C3", "pF"},
             {"C4", "pF"},
             {"L1", "nH"},
             {"L3", "nH"},
             {"L4", "nH"},
             {"Rc", "ohm"}},
            {},
            run,
            "A design needs Riz above Rc = Vcc*Vcc/(2*Po) and Rb*(Q*Q+1)/Rul at least 1; otherwise exit 1.\n"
            "A component below 0.5 pF or 0.5 nH (a gimmick capacitor, a short link) is a warning.\n"
            "--format spice writes both networks into one netlist, the input network's names\n"
            "beginning with in_, the output network's with out_.",
            "spice"}},
          "rfcalc vhfamp --rul 50 --rb 5 --riz 50 --vcc 12 --po 10 --freq 144 --cout 30 --q 5"};
}

}  // namespace vhfamp
