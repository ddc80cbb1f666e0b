#include "analysis/yagi_solver.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace analysis {
namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(ExponentialIntegral, SineAndCosineIntegralsAtKnownPoints) {
  // Ci and Si to 15 digits (Abramowitz and Stegun, table 5.1), either side
  // of the switch from the series to the continued fraction at x = 2 (there
  // the table value moved by the derivatives sin x / x and cos x / x).
  struct Case {
    double x, Si, Ci;
  };
  for (const Case& c : {Case{0.001, 0.000999999944444, -6.330539864080604}, Case{0.5, 0.493107418043067, -0.177784078806612},
                        Case{1, 0.946083070367183, 0.337403922900968}, Case{2, 1.605412976802695, 0.422980828774865},
                        Case{2.0000001, 1.605413022267565, 0.422980807967523}, Case{5, 1.549931244944674, -0.190029749656644},
                        Case{10, 1.658347594218874, -0.045456433004455}, Case{100, 1.562225466889056, -0.005148825142384}}) {
    const std::complex<double> e = exponentialIntegralJ(c.x);
    EXPECT_NEAR(-e.real(), c.Ci, 1e-11) << c.x;
    EXPECT_NEAR(e.imag() + kPi / 2, c.Si, 1e-11) << c.x;
  }
}

}  // namespace
}  // namespace analysis
