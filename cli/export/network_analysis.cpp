#include "cli/export/network_analysis.hpp"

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
  ladder.load = network.loadOhms;
  for (const LadderPart& p : network.parts) {
    const bool inductor = p.kind == LadderPart::ShuntL || p.kind == LadderPart::SeriesL;
    ladder.parts.push_back({kindOf(p.kind), p.name, p.value, inductor ? inductorQ : capacitorQ});
  }
  return ladder;
}

}  // namespace rfexport
