#include "picell/design.hpp"

#include <gtest/gtest.h>

#include <string>

#include "console/halt.hpp"
#include "numeric/number_format.hpp"

namespace picell {
namespace {

using numeric::operator""_r;

// A capacitance in pF or an inductance in uH as the result line shows it (8:2).
std::string pF(Real48 c) {
  return numeric::formatFixed((c * 1000000000000_r).toLongDouble(), 8, 2, numeric::NumberBuild::Real48);
}
std::string uH(Real48 l) {
  return numeric::formatFixed((l * 1000000_r).toLongDouble(), 8, 2, numeric::NumberBuild::Real48);
}

struct CellCase {
  const char* name;
  CellKind kind;
  Real48 Rs, RL, Ri, Q, f;
  const char *C1, *C2, *L1, *L2;
};

TEST(PicellDesign, ShownValuesOfTheWorkedCells) {
  const Real48 geometricMean = defaultRi(2000_r, 50_r);
  const CellCase cases[] = {
      {"Pi 2000/50 Q12 at 7", CellKind::Pi, 2000_r, 50_r, 0_r, 12_r, 7_r, "  120.94", "  619.22", "    4.78",
       "    0.00"},
      {"Pi equal resistances", CellKind::Pi, 50_r, 50_r, 0_r, 10_r, 10_r, " 1591.55", " 1591.55", "    0.31",
       "    0.00"},
      {"Pi beyond L-network", CellKind::Pi, 1000_r, 50_r, 0_r, 4.3_r, 3.5_r, "  198.72", "  -63.83", "    9.73",
       "    0.00"},
      {"Pi-L default Ri at 7", CellKind::PiL, 2000_r, 50_r, geometricMean, 12_r, 7_r, "   80.09", "  356.22",
       "    8.70", "    2.62"},
      {"Pi-L Ri 500 at 7", CellKind::PiL, 2000_r, 50_r, 500_r, 12_r, 7_r, "   69.16", "  269.02", "   10.77",
       "    3.41"},
      {"Pi-L Ri 500 at 14", CellKind::PiL, 2000_r, 50_r, 500_r, 12_r, 14_r, "   34.58", "  134.51", "    5.38",
       "    1.71"},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    CellReactanceResult r = cellReactances({c.kind, c.Rs, c.RL, c.Ri, c.Q});
    ASSERT_TRUE(r.solvable);
    pinet::Components k = pinet::componentValues(r.x, c.f);
    EXPECT_EQ(pF(k.C1), c.C1);
    EXPECT_EQ(pF(k.C2), c.C2);
    EXPECT_EQ(uH(k.L1), c.L1);
    EXPECT_EQ(uH(k.L2), c.L2);
  }
}

TEST(PicellDesign, PiLQSplitOfTheDefaultRi) {
  const Real48 Ri = defaultRi(2000_r, 50_r);
  EXPECT_EQ(numeric::formatFixed(Ri.toLongDouble(), 6, 2, numeric::NumberBuild::Real48), "316.23");
  CellReactanceResult r = cellReactances({CellKind::PiL, 2000_r, 50_r, Ri, 12_r});
  EXPECT_NEAR(r.QL.toDouble(), 2.3075, 5e-5);
  EXPECT_NEAR(r.Qp.toDouble(), 9.6925, 5e-5);
  EXPECT_NEAR(r.Q1.toDouble(), 7.0455, 5e-5);
  EXPECT_NEAR(r.Q2.toDouble(), 2.6470, 5e-5);
  EXPECT_EQ(r.Q1 + r.Q2, r.Qp);

  CellReactanceResult five = cellReactances({CellKind::PiL, 2000_r, 50_r, 500_r, 12_r});
  EXPECT_EQ(five.QL, 3_r);
  EXPECT_EQ(five.x.XL2, 150_r);
  EXPECT_FALSE(five.lNetwork || five.noSolution);
}

TEST(PicellDesign, PiCellAgreesWithThePiNetwork) {
  // The Q-split form and pinet's single formula set give the same shown values.
  const Real48 cases[][4] = {{2000_r, 50_r, 12_r, 7_r},   {50_r, 200_r, 10_r, 14_r}, {1000_r, 50_r, 4.36_r, 3.5_r},
                             {75_r, 3000_r, 15_r, 1.8_r}, {600_r, 50_r, 5_r, 28_r},  {50_r, 50_r, 3_r, 144_r}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c[0].toDouble() << "/" << c[1].toDouble() << " Q " << c[2].toDouble());
    CellReactanceResult cell = cellReactances({CellKind::Pi, c[0], c[1], 0_r, c[2]});
    pinet::PiReactanceResult net = pinet::piReactances({c[0], c[1], c[2]});
    ASSERT_TRUE(cell.solvable && net.solvable);
    EXPECT_EQ(cell.lNetwork, net.lNetwork);
    EXPECT_EQ(cell.noSolution, net.noSolution);
    pinet::Components a = pinet::componentValues(cell.x, c[3]);
    pinet::Components b = pinet::componentValues(net.x, c[3]);
    EXPECT_EQ(pF(a.C1), pF(b.C1));
    EXPECT_EQ(pF(a.C2), pF(b.C2));
    EXPECT_EQ(uH(a.L1), uH(b.L1));
  }
}

TEST(PicellDesign, EqualResistanceBranch) {
  CellReactanceResult r = cellReactances({CellKind::Pi, 50_r, 50_r, 0_r, 10_r});
  EXPECT_EQ(r.x.XC1, 10_r);
  EXPECT_EQ(r.x.XC2, 10_r);
  EXPECT_EQ(r.x.XL1, 500_r / 26_r);
}

TEST(PicellDesign, PiCellWithoutARealRootHasNoValues) {
  CellReactanceResult up = cellReactances({CellKind::Pi, 50_r, 1000_r, 0_r, 4_r});
  EXPECT_FALSE(up.lNetwork);
  EXPECT_TRUE(up.noSolution);  // the step-up ratio is checked as the step-down one
  EXPECT_FALSE(up.solvable);
  CellReactanceResult down = cellReactances({CellKind::Pi, 1000_r, 50_r, 0_r, 1_r});
  EXPECT_TRUE(down.noSolution);
  EXPECT_FALSE(down.solvable);
}

TEST(PicellDesign, PiCellAtAnExactLNetworkRatioOpensOneCapacitor) {
  CellReactanceResult down = cellReactances({CellKind::Pi, 500_r, 50_r, 0_r, 3_r});
  ASSERT_TRUE(down.solvable);
  EXPECT_TRUE(down.lNetwork);
  EXPECT_EQ(down.Q1, 3_r);
  EXPECT_TRUE(down.x.C2Open);
  EXPECT_FALSE(down.x.C1Open);
  EXPECT_EQ(pF(pinet::componentValues(down.x, 1_r).C2), "    0.00");
  EXPECT_EQ(pF(pinet::componentValues(down.x, 1_r).C1), "  954.93");  // pinet's value too

  CellReactanceResult up = cellReactances({CellKind::Pi, 50_r, 500_r, 0_r, 3_r});
  ASSERT_TRUE(up.solvable);
  EXPECT_TRUE(up.x.C1Open);
  EXPECT_FALSE(up.x.C2Open);
  EXPECT_EQ(pinet::componentValues(up.x, 1_r).C1, 0_r);
}

TEST(PicellDesign, ImpossiblePiLCellsHaveNoValues) {
  struct Case {
    const char* name;
    Real48 Rs, RL, Ri, Q;
  };
  const Case cases[] = {
      {"Ri = RL", 2000_r, 50_r, 50_r, 12_r},
      {"Ri = Rs", 2000_r, 50_r, 2000_r, 12_r},
      {"QL = Q", 2000_r, 50_r, 500_r, 3_r},
      {"QL > Q", 2000_r, 50_r, 500_r, 2.5_r},
      {"Pi section without a real root", 2000_r, 50_r, 500_r, 3.5_r},
      {"Rs = RL = Ri", 50_r, 50_r, 50_r, 10_r},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CellReactanceResult r = cellReactances({CellKind::PiL, c.Rs, c.RL, c.Ri, c.Q});
    EXPECT_FALSE(r.solvable);
    EXPECT_FALSE(r.lNetwork || r.noSolution);
  }
}

TEST(PicellDesign, IntermediateResistanceRule) {
  EXPECT_TRUE(riAccepted(2000_r, 50_r, 1000_r));
  EXPECT_TRUE(riAccepted(2000_r, 50_r, 2000_r));
  EXPECT_TRUE(riAccepted(2000_r, 50_r, 50_r));
  EXPECT_FALSE(riAccepted(2000_r, 50_r, 3000_r));
  EXPECT_FALSE(riAccepted(2000_r, 50_r, 20_r));
  EXPECT_FALSE(riAccepted(2000_r, 50_r, -1_r));
  // Rs below RL: nothing fits, not even the geometric mean.
  EXPECT_FALSE(riAccepted(50_r, 2000_r, defaultRi(50_r, 2000_r)));
  // The default always fits when Rs >= RL, even for near-equal resistances.
  for (Real48 RL : {0.0001_r, 0.0003_r, 7_r, 99998_r, 99999_r})
    for (Real48 Rs : {RL, RL + 0.0001_r, RL * 3_r, 99999_r}) {
      if (Rs >= RL) {
        EXPECT_TRUE(riAccepted(Rs, RL, defaultRi(Rs, RL))) << Rs.toDouble() << "/" << RL.toDouble();
      }
    }
}

TEST(PicellDesign, ExtremeEntriesNeverFailArithmetic) {
  const Real48 values[] = {0.0001_r, 0.0002_r, 1_r, 50_r, 50.01_r, 99998_r, 99999_r};
  for (Real48 Rs : values)
    for (Real48 RL : values)
      for (Real48 Q : {0.0001_r, 0.5_r, 12_r, 99999_r})
        for (int pick = 0; pick < 4; ++pick) {
          // Pi cell once; Pi-L cells at accepted Ri between the resistances.
          CellKind kind = pick == 0 ? CellKind::Pi : CellKind::PiL;
          if (kind == CellKind::PiL && Rs < RL) continue;
          Real48 Ri = pick == 1 ? RL : pick == 2 ? defaultRi(Rs, RL) : Rs;
          SCOPED_TRACE(testing::Message()
                       << Rs.toDouble() << " " << RL.toDouble() << " " << Ri.toDouble() << " Q " << Q.toDouble());
          try {
            CellReactanceResult r = cellReactances({kind, Rs, RL, Ri, Q});
            if (!r.solvable) continue;
            for (Real48 f : {0.0001_r, 99999_r}) pinet::componentValues(r.x, f);
          } catch (const console::RuntimeError& e) {
            ADD_FAILURE() << "run-time error " << e.code;
          }
        }
}

}  // namespace
}  // namespace picell
