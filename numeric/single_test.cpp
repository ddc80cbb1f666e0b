#include "numeric/single.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace numeric {
namespace {

TEST(StoreSingle, RoundsToNearestAndOverflowsToInfinity) {
  constexpr float kMax = std::numeric_limits<float>::max();
  EXPECT_EQ(storeSingle(0.1), 0.1f);
  EXPECT_EQ(storeSingle(static_cast<double>(kMax)), kMax);
  // Up to half a step above the largest float still rounds down to it.
  EXPECT_EQ(storeSingle(static_cast<double>(kMax) + 0x1p102), kMax);
  EXPECT_TRUE(std::isinf(storeSingle(static_cast<double>(kMax) + 0x1p103)));
  EXPECT_LT(storeSingle(-1e300), 0);
  EXPECT_TRUE(std::isinf(storeSingle(-1e300)));
}

TEST(DisplayRound, HalvesUpAtTheScale) {
  struct {
    float v;
    double scale;
    float want;
  } cases[] = {{104.8291f, 100, 104.83f}, {0.4017f, 100, 0.4f},    {2.25f, 10, 2.3f},
               {-2.25f, 10, -2.2f},       {0.1234f, 1000, 0.123f}, {99.96f, 10, 100}};
  for (auto& k : cases) EXPECT_FLOAT_EQ(displayRound(k.v, k.scale), k.want) << k.v << " " << k.scale;
  // The largest float survives display rounding.
  EXPECT_EQ(displayRound(std::numeric_limits<float>::max(), 1000), std::numeric_limits<float>::max());
}

}  // namespace
}  // namespace numeric
