#include "pimatch/sweep.hpp"

#include <gtest/gtest.h>

#include <string>

#include "pimatch/design.hpp"
#include "pimatch/dialogue.hpp"

namespace pimatch {
namespace {

using numeric::operator""_r;

class PimatchSweep : public ::testing::Test {
 protected:
  // The worked design: 50 to 12.5 ohm, 3.5 to 7.5 MHz, 100 pF.
  Design d = synthesize(DesignInputs{50, 12.5_r, 3.5_r, 7.5_r, 100});

  std::string rowAt(Real48 f, Real48 Qu = 200) {
    SweepRow r = computeRow(d.R, d.Q, d.F0, Qu, f);
    return columnText(r.MHz) + columnText(r.vswr) + columnText(r.delay) + columnText(r.loss);
  }
  std::string rowAtMHz(int mhz) { return rowAt(Real48(mhz) * 1000000); }
};

TEST_F(PimatchSweep, RowsAcrossTheBand) {
  struct Case {
    Real48 MHz;
    const char* row;
  };
  const Case cases[] = {
      {3.5_r, "       3.500       3.667       1.946       0.042"},
      {5.0_r, "       5.000       1.176       4.033       0.088"},
      {7.5_r, "       7.500      32.310       1.457       0.032"},
  };
  for (const Case& c : cases) EXPECT_EQ(rowAt(c.MHz * 1000000), c.row);
}

// Each row is one step further: the start frequency is not a row of its own.
TEST_F(PimatchSweep, StepsFromTheStartBeforeEachRow) {
  Sweep sweep(d, {3_r, .5_r, 3, 200});
  for (const char* row : {"       3.500       3.667       1.946       0.042", "       4.000", "       4.500"}) {
    SweepRow r = sweep.next();
    std::string text = columnText(r.MHz) + columnText(r.vswr) + columnText(r.delay) + columnText(r.loss);
    EXPECT_EQ(text.substr(0, std::string(row).size()), row);
  }
}

TEST_F(PimatchSweep, MatchedAtTheCentreWithTheLoadedQAsDelay) {
  SweepRow r = computeRow(d.R, d.Q, d.F0, 200, d.F0);
  EXPECT_EQ(columnText(r.vswr), "       1.000");
  EXPECT_EQ(columnText(r.delay), columnText(d.QL));
  EXPECT_EQ(columnText(r.delay), "       4.245");
}

TEST_F(PimatchSweep, LossScalesWithTheUnloadedQ) {
  SweepRow r200 = computeRow(d.R, d.Q, d.F0, 200, d.F0);
  SweepRow r50 = computeRow(d.R, d.Q, d.F0, 50, d.F0);
  EXPECT_EQ(r50.loss.value(), 4.343_r * r50.delay.value() / 50);
  EXPECT_EQ(columnText(r200.loss), "       0.092");
  EXPECT_EQ(columnText(r50.loss), "       0.369");
}

TEST_F(PimatchSweep, ResponseIsOneAtTheCentre) {
  Checked re = responseRe(d.R, d.Q, 1);
  Checked im = responseIm(d.R, d.Q, 1);
  ASSERT_TRUE(re.ok() && im.ok());
  EXPECT_NEAR((sqr(re.value()) + sqr(im.value())).toDouble(), 1.0, 1e-9);
}

TEST_F(PimatchSweep, SlopesAreTheDerivatives) {
  const double h = 1e-4;
  for (double x : {0.5, 1.0, 1.7}) {
    SCOPED_TRACE(x);
    double re1 = responseRe(d.R, d.Q, Real48(x - h)).value().toDouble();
    double re2 = responseRe(d.R, d.Q, Real48(x + h)).value().toDouble();
    double im1 = responseIm(d.R, d.Q, Real48(x - h)).value().toDouble();
    double im2 = responseIm(d.R, d.Q, Real48(x + h)).value().toDouble();
    EXPECT_NEAR(responseReSlope(d.R, d.Q, Real48(x)).value().toDouble(), (re2 - re1) / (2 * h), 1e-5);
    EXPECT_NEAR(responseImSlope(d.R, d.Q, Real48(x)).value().toDouble(), (im2 - im1) / (2 * h), 1e-5);
  }
}

TEST_F(PimatchSweep, FarAboveTheBandTheVswrIsMarkedAndTheRestShown) {
  // At 410 MHz the VSWR is about 2.2e12, too wide for its column; from about
  // 449 MHz on the reflection rounds to 1 and 1 - rho is 0.
  EXPECT_EQ(rowAtMHz(410), "     410.000    ********       0.000       0.000");
  SweepRow r = computeRow(d.R, d.Q, d.F0, 200, Real48(460) * 1000000);
  EXPECT_FALSE(r.vswr.ok());
  EXPECT_TRUE(r.delay.ok());
  EXPECT_EQ(rowAtMHz(460), "     460.000    ********       0.000       0.000");
}

TEST(PimatchSweepLimits, TermsBeyondTheRangeAreMarkedNotComputed) {
  // Band edges of 0.0001 MHz and a sweep near 1e6 MHz: x^3 alone leaves the
  // 6-byte range; the row must not stop the program.
  Design d = synthesize(DesignInputs{50, 12.5_r, 0.0001_r, 0.0001_r, 1});
  ASSERT_TRUE(d.solved);
  SweepRow r;
  EXPECT_NO_THROW(r = computeRow(d.R, d.Q, d.F0, 0.0001_r, 999999_r * 1000000));
  EXPECT_EQ(columnText(r.MHz), "  999999.000");
  EXPECT_FALSE(r.vswr.ok());
  EXPECT_FALSE(r.delay.ok());
  EXPECT_FALSE(r.loss.ok());
  EXPECT_EQ(columnText(r.loss), kNoValue);
}

// A cell keeps at least one blank before its value, so that two values never
// run together ("52.99511792652.429").
TEST(PimatchSweepLimits, ColumnsNeverGrowWiderThanTwelveAndKeepABlank) {
  EXPECT_EQ(columnText(9999999.999_r), " 9999999.999");
  EXPECT_EQ(columnText(99999999.999_r), kNoValue);
  EXPECT_EQ(columnText(100000000), kNoValue);
  EXPECT_EQ(columnText(-999999.999_r), " -999999.999");
  EXPECT_EQ(columnText(-9999999.999_r), kNoValue);
  EXPECT_EQ(columnText(-10000000), kNoValue);
  EXPECT_EQ(columnText(Checked::none()), kNoValue);
  EXPECT_EQ(kNoValue.size(), 12u);
}

}  // namespace
}  // namespace pimatch
