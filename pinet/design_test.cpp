#include "pinet/design.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/halt.hpp"
#include "numeric/number_format.hpp"

namespace pinet {
namespace {

using numeric::operator""_r;

// A value as the summary shows it: scaled, then w:d in the 6-byte build.
std::string shown(Real48 v, Real48 scale, int w, int d) {
  return numeric::formatFixed((v * scale).toLongDouble(), w, d, numeric::NumberBuild::Real48);
}

struct PiCase {
  const char* name;
  Real48 Rs, RL, Q, f;
  bool lNetwork, noSolution;
  const char *C1, *C2, *L1;  // pF 8:2, pF 8:2, uH 8:3
};

TEST(PinetDesign, ShownValuesOfTheWorkedDesigns) {
  const PiCase cases[] = {
      {"2000/50 Q12 at 7", 2000_r, 50_r, 12_r, 7_r, false, false, "  120.94", "  619.22", "   4.779"},
      {"equal resistances", 50_r, 50_r, 10_r, 10_r, false, false, " 1591.55", " 1591.55", "   0.306"},
      {"step up 50/200", 50_r, 200_r, 10_r, 14_r, false, false, "  740.73", "  383.23", "   0.489"},
      {"near L-network", 1000_r, 50_r, 4.36_r, 3.5_r, true, false, "  198.21", "    1.00", "   9.913"},
      {"beyond L-network", 1000_r, 50_r, 4.3_r, 3.5_r, false, true, "  198.72", "  -63.83", "   9.729"},
  };
  for (const PiCase& c : cases) {
    SCOPED_TRACE(c.name);
    PiReactanceResult r = piReactances({c.Rs, c.RL, c.Q});
    EXPECT_EQ(r.lNetwork, c.lNetwork);
    EXPECT_EQ(r.noSolution, c.noSolution);
    ASSERT_TRUE(r.solvable);
    Components k = componentValues(r.x, c.f);
    EXPECT_EQ(shown(k.C1, 1000000000000_r, 8, 2), c.C1);
    EXPECT_EQ(shown(k.C2, 1000000000000_r, 8, 2), c.C2);
    EXPECT_EQ(shown(k.L1, 1000000_r, 8, 3), c.L1);
  }
}

TEST(PinetDesign, EqualResistancesReduceToTheSymmetricForm) {
  PiReactanceResult r = piReactances({50_r, 50_r, 10_r});
  EXPECT_EQ(r.x.XC1, 10_r);
  EXPECT_EQ(r.x.XC2, 10_r);
  EXPECT_NEAR(r.x.XL1.toDouble(), 19.2308, 5e-5);
  Components k = componentValues(r.x, 10_r);
  EXPECT_EQ(k.f, 10000000_r);
  EXPECT_EQ(k.omega, 6.28318530718_r * 10000000_r);
  EXPECT_EQ(k.L2, 0_r);
}

TEST(PinetDesign, WarningThresholdsAreStrict) {
  // Q*Q + 1 = 10 against Rs/RL a little above and below it.
  EXPECT_TRUE(lNetworkRatio(10009_r, 1000_r, 3_r));
  EXPECT_TRUE(lNetworkRatio(9991_r, 1000_r, 3_r));
  EXPECT_FALSE(lNetworkRatio(10011_r, 1000_r, 3_r));
  EXPECT_FALSE(lNetworkRatio(9989_r, 1000_r, 3_r));
  EXPECT_FALSE(beyondLNetworkRatio(10_r, 1_r, 3_r));  // equal is not beyond
  EXPECT_TRUE(beyondLNetworkRatio(10001_r, 1000_r, 3_r));
  // A step-up ratio is the same network mirrored: the same warnings (5/50 ohm
  // with Q 3 is an exact L network, its C1 open).
  EXPECT_TRUE(lNetworkRatio(5_r, 50_r, 3_r));
  EXPECT_TRUE(lNetworkRatio(1000_r, 10009_r, 3_r));
  EXPECT_FALSE(lNetworkRatio(1000_r, 10011_r, 3_r));
  EXPECT_FALSE(beyondLNetworkRatio(1_r, 10_r, 3_r));
  EXPECT_TRUE(beyondLNetworkRatio(1000_r, 10001_r, 3_r));
  EXPECT_TRUE(piReactances({5_r, 50_r, 3_r}).x.C1Open);
}

TEST(PinetDesign, NegativeDiscriminantHasNoNetwork) {
  // Step up 50 to 1000 with Q 4: beyond the L-network ratio, and no network exists.
  PiReactanceResult r = piReactances({50_r, 1000_r, 4_r});
  EXPECT_FALSE(r.lNetwork);
  EXPECT_TRUE(r.noSolution);
  EXPECT_FALSE(r.solvable);
  // Deep inside the no-solution region the discriminant goes negative too.
  PiReactanceResult s = piReactances({1000_r, 50_r, 1_r});
  EXPECT_TRUE(s.noSolution);
  EXPECT_FALSE(s.solvable);
  // Its summary still names the frequency, and no component.
  Components k = componentValues(r, 7_r);
  EXPECT_EQ(k.f, 7000000_r);
  EXPECT_EQ(k.C1, 0_r);
  EXPECT_EQ(k.L1, 0_r);
}

TEST(PinetDesign, ExactLNetworkRatioLeavesOneCapacitorOpen) {
  // 500 to 50 with Q 3: Q*Q + 1 = 10 exactly, C2's reactance is infinite.
  PiReactanceResult down = piReactances({500_r, 50_r, 3_r});
  EXPECT_TRUE(down.lNetwork);
  ASSERT_TRUE(down.solvable);
  EXPECT_FALSE(down.x.C1Open);
  EXPECT_TRUE(down.x.C2Open);
  EXPECT_EQ(down.x.XL1, 150_r);
  Components k = componentValues(down.x, 1_r);
  EXPECT_EQ(k.C2, 0_r);
  EXPECT_EQ(shown(k.C1, 1000000000000_r, 8, 2), "  954.93");  // XC1 = 2*500/6 ohms

  // The mirror image opens C1 instead.
  PiReactanceResult up = piReactances({50_r, 500_r, 3_r});
  ASSERT_TRUE(up.solvable);
  EXPECT_TRUE(up.x.C1Open);
  EXPECT_FALSE(up.x.C2Open);
  EXPECT_EQ(componentValues(up.x, 1_r).C1, 0_r);
}

TEST(PinetDesign, ExtremeEntriesNeverFailArithmetic) {
  // Five-character fields: .0001 to 99999 for every entry.
  const Real48 values[] = {0.0001_r, 0.01_r, 1_r, 50_r, 3333_r, 99999_r};
  for (Real48 Rs : values)
    for (Real48 RL : values)
      for (Real48 Q : values)
        for (Real48 f : {0.0001_r, 99999_r}) {
          SCOPED_TRACE(testing::Message()
                       << Rs.toDouble() << " " << RL.toDouble() << " " << Q.toDouble() << " " << f.toDouble());
          try {
            PiReactanceResult r = piReactances({Rs, RL, Q});
            if (r.solvable) componentValues(r.x, f);
          } catch (const console::RuntimeError& e) {
            ADD_FAILURE() << "run-time error " << e.code;
          }
        }
}

}  // namespace
}  // namespace pinet
