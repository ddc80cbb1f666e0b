#include "cli/export/netlist.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace rfexport {
namespace {

using numeric::operator""_r;
using numeric::Real48;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The element lines of a netlist (everything before the control block that
// is not a comment), so topology checks read like a schematic.
std::vector<std::string> circuit(const std::string& netlist) {
  std::vector<std::string> out;
  for (const auto& l : lines(netlist)) {
    if (l == ".control") break;
    if (!l.empty() && l[0] != '*') out.push_back(l);
  }
  return out;
}

TEST(SpiceNetlist, PinetCarriesTheDesignsOwnValuesNotTheScreensDigits) {
  // The screen shows C1 120.94 pF, C2 619.22 pF, L1 4.779 uH.
  NetworkResult r = pinetNetwork({2000_r, 50_r, 12_r}, 7_r);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(circuit(spiceNetlist(r.network)), (std::vector<std::string>{
                                                  "VS src 0 DC 0 AC 1",
                                                  "RSOURCE src in 2000",
                                                  "C1 in 0 1.20938050907042e-10",
                                                  "L1 in out 4.77937383104587e-06",
                                                  "C2 out 0 6.19218869733097e-10",
                                                  "RLOAD out 0 50",
                                              }));
  EXPECT_EQ(r.network.designHz, 7e6);
  EXPECT_DOUBLE_EQ(r.network.bandLowHz, 6.65e6);
  EXPECT_DOUBLE_EQ(r.network.bandHighHz, 7.35e6);
  const std::string text = spiceNetlist(r.network);
  EXPECT_NE(text.find("ac lin 1 7000000 7000000\n"), std::string::npos);
  EXPECT_NE(text.find("ac lin 401 6650000 7350000\n"), std::string::npos);
  EXPECT_NE(text.find("let zin = 2000 * v(in) / (1 - v(in))\n"), std::string::npos);
  EXPECT_EQ(lines(text).back(), ".end");
  // Quit in batch runs alone: an interactive ngspice keeps its session.
  EXPECT_NE(text.find("if $?batchmode\n  quit 0\nend\n.endc\n"), std::string::npos);
  for (const std::string& l : lines(text)) EXPECT_NE(l.rfind("quit", 0), 0u) << l;
}

TEST(SpiceNetlist, DesignsWithoutABuildableNetworkAreRefusedWithTheReason) {
  struct Case {
    Real48 Rs, RL, Q;
    const char* reason;
  };
  const std::vector<Case> cases{
      {1000_r, 50_r, 4.3_r, "C2 is negative (-63.8305 pF)"},  // inside "No solution"
      {50_r, 1000_r, 4_r, "no solution"},                     // the square root of a negative number
  };
  for (const Case& c : cases) {
    NetworkResult r = pinetNetwork({c.Rs, c.RL, c.Q}, 3.5_r);
    EXPECT_FALSE(r.ok) << c.Rs.toDouble();
    EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
  }
}

TEST(SpiceNetlist, AnOpenCapacitorIsLeftOut) {
  // 500 to 50 ohm with Q 3 is an exact L-network ratio: C2 has no capacitance.
  NetworkResult r = pinetNetwork({500_r, 50_r, 3_r}, 1_r);
  ASSERT_TRUE(r.ok) << r.error;
  const auto elements = circuit(spiceNetlist(r.network));
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[2].rfind("C1 in 0 ", 0), 0u);
  EXPECT_EQ(elements[3].rfind("L1 in out ", 0), 0u);
  EXPECT_EQ(elements[4], "RLOAD out 0 50");
}

TEST(SpiceNetlist, PicellPiLHasItsSeriesL2AndTheDefaultRi) {
  picell::CellInputs in{picell::CellKind::PiL, 2000_r, 50_r, 0_r, 12_r};
  NetworkResult r = picellNetwork(in, 7_r);
  ASSERT_TRUE(r.ok) << r.error;
  const auto elements = circuit(spiceNetlist(r.network));
  ASSERT_EQ(elements.size(), 7u);
  EXPECT_EQ(elements[2].rfind("C1 in 0 8.009", 0), 0u) << elements[2];  // 80.09 pF shown
  EXPECT_EQ(elements[3].rfind("L1 in n1 8.70", 0), 0u) << elements[3];
  EXPECT_EQ(elements[4].rfind("C2 n1 0 3.562", 0), 0u) << elements[4];
  EXPECT_EQ(elements[5].rfind("L2 n1 out 2.62", 0), 0u) << elements[5];
  EXPECT_NE(spiceNetlist(r.network).find("intermediate resistance Ri 316.227766"), std::string::npos);

  in.Rs = 20_r;
  EXPECT_FALSE(picellNetwork(in, 7_r).ok);  // no Pi-L cell steps up
}

TEST(SpiceNetlist, PimatchModelsTheStrayCapacitanceAtTheAmplifierEnd) {
  // The worked example and its mirror image: the stray sits beside the
  // capacitor it was taken off, at the amplifier, whichever side that is.
  NetworkResult down = pimatchNetwork({50_r, 12.5_r, 3.5_r, 7.5_r, 100_r});
  ASSERT_TRUE(down.ok) << down.error;
  auto c = circuit(spiceNetlist(down.network));
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(c[1], "RSOURCE src in 50");
  EXPECT_EQ(c[2], "CS in 0 1e-10");
  EXPECT_EQ(c[3].rfind("C1 in 0 1.7718009", 0), 0u) << c[3];
  EXPECT_EQ(c[4].rfind("L in out 6.54", 0), 0u) << c[4];
  EXPECT_EQ(c[5].rfind("C2 out 0 3.06312", 0), 0u) << c[5];
  EXPECT_EQ(c[6], "RLOAD out 0 12.5");
  EXPECT_DOUBLE_EQ(down.network.bandLowHz, 3.5e6);
  EXPECT_DOUBLE_EQ(down.network.bandHighHz, 7.5e6);
  EXPECT_NEAR(down.network.designHz, 5.12348e6, 10);

  NetworkResult up = pimatchNetwork({12.5_r, 50_r, 7.5_r, 3.5_r, 100_r}, 3.0, 9.0);
  ASSERT_TRUE(up.ok) << up.error;
  c = circuit(spiceNetlist(up.network));
  EXPECT_EQ(c[1], "RSOURCE src in 12.5");
  EXPECT_EQ(c[3].rfind("C2 in 0 2.96312", 0), 0u) << c[3];
  EXPECT_EQ(c[5].rfind("C1 out 0 1.8718009", 0), 0u) << c[5];
  EXPECT_DOUBLE_EQ(up.network.bandLowHz, 3e6);  // the sweep's band
  EXPECT_DOUBLE_EQ(up.network.bandHighHz, 9e6);

  // A stray larger than its capacitor leaves a negative one: not buildable.
  NetworkResult over = pimatchNetwork({50_r, 12.5_r, 3.5_r, 7.5_r, 2000_r});
  EXPECT_FALSE(over.ok);
  EXPECT_NE(over.error.find("C1 is negative"), std::string::npos) << over.error;
}

TEST(SpiceNetlist, VhfampNetworksFollowTheSchematic) {
  const vhfamp::MatchingInputs example{50_r, 5_r, 50_r, 12_r, 10_r, 144_r, 30_r, 5_r};
  NetworkResult in = vhfampInputNetwork(example);
  ASSERT_TRUE(in.ok) << in.error;
  auto c = circuit(spiceNetlist(in.network));
  ASSERT_EQ(c.size(), 6u);
  EXPECT_EQ(c[1], "RSOURCE src in 50");
  EXPECT_EQ(c[2].rfind("C1 in n1 1.74", 0), 0u) << c[2];   // 17 pF shown
  EXPECT_EQ(c[3].rfind("C2 n1 0 3.17", 0), 0u) << c[3];    // 32 pF
  EXPECT_EQ(c[4].rfind("L1 n1 out 2.76", 0), 0u) << c[4];  // 28 nH
  EXPECT_EQ(c[5], "RLOAD out 0 5");

  NetworkResult out = vhfampOutputNetwork(example);
  ASSERT_TRUE(out.ok) << out.error;
  c = circuit(spiceNetlist(out.network));
  ASSERT_EQ(c.size(), 8u);
  EXPECT_EQ(c[1], "RSOURCE src in 7.19999999999709");  // Rc = 12^2 / (2 * 10) in 6-byte steps
  EXPECT_EQ(c[2], "COUT in 0 3e-11");
  EXPECT_EQ(c[3].rfind("L3 in 0 4.07", 0), 0u) << c[3];    // 41 nH
  EXPECT_EQ(c[4].rfind("L4 in n1 5.9", 0), 0u) << c[4];    // 59 nH
  EXPECT_EQ(c[5].rfind("C3 n1 out 3.07", 0), 0u) << c[5];  // 31 pF
  EXPECT_EQ(c[6].rfind("C4 out 0 5.389", 0), 0u) << c[6];  // 54 pF
  EXPECT_EQ(c[7], "RLOAD out 0 50");

  vhfamp::MatchingInputs low = example;
  low.Riz = 5_r;  // not above Rc
  EXPECT_NE(vhfampOutputNetwork(low).error.find("Riz is not above Rc"), std::string::npos);
  vhfamp::MatchingInputs negative = example;
  negative.Rul = 10_r;
  negative.Rb = 50_r;
  negative.Q = 1_r;  // Rv = 100, k = 3 above Q: C2 comes out negative
  EXPECT_NE(vhfampInputNetwork(negative).error.find("C2 is negative"), std::string::npos);
}

TEST(SpiceNetlist, SeveralNetworksShareOneNetlistUnderTheirPrefixes) {
  const vhfamp::MatchingInputs example{50_r, 5_r, 50_r, 12_r, 10_r, 144_r, 30_r, 5_r};
  NetworkResult in = vhfampInputNetwork(example), out = vhfampOutputNetwork(example);
  ASSERT_TRUE(in.ok && out.ok);
  const std::string both = spiceNetlist("vhfamp", {{"in_", in.network}, {"out_", out.network}});
  const auto c = circuit(both);
  ASSERT_EQ(c.size(), 14u);
  EXPECT_EQ(c[0], "VS_IN in_src 0 DC 0 AC 1");
  EXPECT_EQ(c[1], "RSOURCE_IN in_src in_in 50");
  EXPECT_EQ(c[2].rfind("C1 in_in in_n1 ", 0), 0u) << c[2];
  EXPECT_EQ(c[5], "RLOAD_IN in_out 0 5");
  EXPECT_EQ(c[6], "VS_OUT out_src 0 DC 0 AC 1");
  EXPECT_EQ(c[8], "COUT out_in 0 3e-11");
  EXPECT_EQ(c[13], "RLOAD_OUT out_out 0 50");
  for (const char* figure : {"print in_zin_re_at_f in_zin_im_at_f in_vswr_at_f\n", "meas ac in_vswr_band max in_vswr\n",
                             "print out_zin_re_at_f out_zin_im_at_f out_vswr_at_f\n", "print out_vswr_worst\n"})
    EXPECT_NE(both.find(figure), std::string::npos) << figure;
  EXPECT_EQ(lines(both).front(), "* vhfamp");
}

}  // namespace
}  // namespace rfexport
