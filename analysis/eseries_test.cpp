#include "analysis/eseries.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace analysis {
namespace {

constexpr ESeries kAll[] = {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96};

std::vector<int> members(ESeries s) {
  auto m = seriesMembers(s);
  return {m.begin(), m.end()};
}

double logDistance(double a, double b) { return std::abs(std::log(a / b)); }

// Every member of the series in the decades around v, by brute force.
std::vector<double> around(double v, ESeries s) {
  std::vector<double> out;
  int decade = static_cast<int>(std::floor(std::log10(v)));
  for (int d = decade - 2; d <= decade + 2; ++d)
    for (int m : seriesMembers(s)) out.push_back(m * std::pow(10.0, d - (seriesDigits(s) - 1)));
  return out;
}

TEST(ESeries, TwoFigureSeriesAreThePublishedTables) {
  EXPECT_EQ(members(ESeries::E6), (std::vector<int>{10, 15, 22, 33, 47, 68}));
  EXPECT_EQ(members(ESeries::E12), (std::vector<int>{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82}));
  EXPECT_EQ(members(ESeries::E24), (std::vector<int>{10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                                     33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91}));
}

// The published E24 departs from the rounded formula at eight members; a
// table generated from 10^(i/24) gets exactly these wrong.
TEST(ESeries, E24DepartsFromTheFormulaWhereIecDoes) {
  std::vector<int> departing;
  auto e24 = seriesMembers(ESeries::E24);
  for (size_t i = 0; i < e24.size(); ++i)
    if (e24[i] != static_cast<int>(std::lround(10 * std::pow(10.0, static_cast<double>(i) / 24))))
      departing.push_back(e24[i]);
  EXPECT_EQ(departing, (std::vector<int>{27, 30, 33, 36, 39, 43, 47, 82}));
}

TEST(ESeries, ThreeFigureSeries) {
  struct Case {
    ESeries series;
    size_t size;
    std::vector<int> spots;
  };
  for (const Case& c : {Case{ESeries::E48, 48, {100, 121, 147, 178, 261, 348, 511, 619, 750, 953}},
                        Case{ESeries::E96, 96, {102, 137, 187, 255, 357, 412, 499, 698, 887, 976}}}) {
    SCOPED_TRACE(seriesName(c.series));
    std::vector<int> m = members(c.series);
    ASSERT_EQ(m.size(), c.size);
    EXPECT_EQ(seriesDigits(c.series), 3);
    for (size_t i = 0; i < m.size(); ++i) {
      EXPECT_GE(m[i], 100);
      EXPECT_LE(m[i], 999);
      if (i > 0) {
        EXPECT_GT(m[i], m[i - 1]);
      }
      // E48 and E96 are the rounded formula throughout.
      EXPECT_EQ(m[i], std::lround(100 * std::pow(10.0, static_cast<double>(i) / static_cast<double>(c.size))));
    }
    for (int spot : c.spots) EXPECT_NE(std::find(m.begin(), m.end(), spot), m.end()) << spot;
  }
}

TEST(ESeries, EachSeriesIsEveryOtherMemberOfTheNext) {
  struct Pair {
    ESeries coarse, fine;
  };
  for (Pair p : {Pair{ESeries::E6, ESeries::E12}, Pair{ESeries::E12, ESeries::E24}, Pair{ESeries::E48, ESeries::E96}}) {
    std::vector<int> coarse = members(p.coarse), fine = members(p.fine);
    ASSERT_EQ(fine.size(), 2 * coarse.size());
    for (size_t i = 0; i < coarse.size(); ++i) EXPECT_EQ(coarse[i], fine[2 * i]) << seriesName(p.coarse) << " " << i;
  }
}

TEST(ESeries, NamesReadBack) {
  for (ESeries s : kAll) EXPECT_EQ(parseSeries(seriesName(s)), s);
  EXPECT_EQ(parseSeries("e24"), ESeries::E24);
  for (const char* bad : {"", "E", "E7", "E120", "12", "E12 ", "x12"}) EXPECT_FALSE(parseSeries(bad)) << bad;
}

TEST(ESeries, SnapsToTheNearestOnALogScale) {
  struct Case {
    double wanted;
    ESeries series;
    double expected;
  };
  const Case cases[] = {
      {120.938050907e-12, ESeries::E12, 120e-12},  // pinet's C1
      {619.218869733e-12, ESeries::E24, 620e-12},
      {4.77937383104e-6, ESeries::E12, 4.7e-6},
      {9.9, ESeries::E12, 10},        // into the next decade
      {0.0105, ESeries::E6, 0.01},    // into the decade's first member
      {8.2e-9, ESeries::E6, 6.8e-9},  // below sqrt(6.8 * 10) = 8.246
      {8.3e-9, ESeries::E6, 10e-9},
      {3.95, ESeries::E6, 4.7},  // just above sqrt(3.3 * 4.7) = 3.938
      {3.93, ESeries::E6, 3.3},
      {0.0123, ESeries::E96, 0.0124},  // above sqrt(121 * 124) = 122.49
      {0.01224, ESeries::E96, 0.0121},
      {993, ESeries::E96, 1000},
      {1.5e-30, ESeries::E12, 1.5e-30},
      {7.5e29, ESeries::E24, 7.5e29},
  };
  for (const Case& c : cases) {
    std::optional<double> snapped = snapToSeries(c.wanted, c.series);
    ASSERT_TRUE(snapped) << c.wanted;
    EXPECT_DOUBLE_EQ(*snapped, c.expected) << c.wanted << " in " << seriesName(c.series);
  }
}

TEST(ESeries, EveryMemberInEveryDecadeSnapsToItself) {
  for (ESeries s : kAll)
    for (int decade = -14; decade <= 8; ++decade)
      for (int m : seriesMembers(s)) {
        double v = m * std::pow(10.0, decade);
        std::optional<double> snapped = snapToSeries(v, s);
        ASSERT_TRUE(snapped);
        EXPECT_NEAR(*snapped / v, 1, 1e-15) << v << " in " << seriesName(s);
        EXPECT_TRUE(isSeriesValue(v, s));
      }
}

TEST(ESeries, SnapIsAMemberAndNeverFartherThanAnother) {
  for (ESeries s : kAll) {
    for (int k = 0; k < 1500; ++k) {
      const double v = std::pow(10.0, -13 + k * 20.0 / 1500 + 0.000123);
      std::optional<double> snapped = snapToSeries(v, s);
      ASSERT_TRUE(snapped) << v;
      EXPECT_TRUE(isSeriesValue(*snapped, s)) << *snapped;
      for (double other : around(v, s))
        ASSERT_LE(logDistance(*snapped, v), logDistance(other, v) + 1e-12)
            << v << " snapped to " << *snapped << " but " << other << " is nearer, " << seriesName(s);
    }
  }
}

TEST(ESeries, RefusesWhatIsNoPartValue) {
  for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL, 1e31, 1e-31}) {
    EXPECT_FALSE(snapToSeries(bad, ESeries::E12)) << bad;
    EXPECT_FALSE(snapPair(bad, ESeries::E12)) << bad;
    EXPECT_FALSE(isSeriesValue(bad, ESeries::E12)) << bad;
  }
  EXPECT_FALSE(isSeriesValue(125e-12, ESeries::E12));
  EXPECT_FALSE(isSeriesValue(1.21e-9, ESeries::E24));
  EXPECT_TRUE(isSeriesValue(1.21e-9, ESeries::E96));
  EXPECT_FALSE(snapPair(100, ESeries::E12, -0.1));
}

TEST(ESeriesPair, WorkedPairs) {
  // C1 of pinet's example: 120 pF alone is 0.78 % off, 82 + 39 = 121 pF 0.05 %.
  std::optional<SeriesPair> p = snapPair(120.938050907e-12, ESeries::E12);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->first, 82e-12);
  EXPECT_DOUBLE_EQ(p->second, 39e-12);
  // A wanted value that is a member: the single part, no pair.
  p = snapPair(4.7e-6, ESeries::E12);
  ASSERT_TRUE(p);
  EXPECT_DOUBLE_EQ(p->first, 4.7e-6);
  EXPECT_EQ(p->second, 0);
  // 120 pF is exactly 100 + 20 in E24, no nearer than 120 alone.
  p = snapPair(120e-12, ESeries::E24);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->second, 0);
}

TEST(ESeriesPair, NeverWorseThanTheSingleSnapAndAsGoodAsEveryPair) {
  for (ESeries s : {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E96}) {
    for (int k = 0; k < 200; ++k) {
      const double v = std::pow(10.0, -11 + k * 6.0 / 200 + 0.00731);
      std::optional<double> single = snapToSeries(v, s);
      std::optional<SeriesPair> p = snapPair(v, s);
      ASSERT_TRUE(single && p);
      ASSERT_LE(logDistance(p->total(), v), logDistance(*single, v)) << v;
      EXPECT_TRUE(isSeriesValue(p->first, s));
      if (p->second != 0) {
        EXPECT_TRUE(isSeriesValue(p->second, s));
        EXPECT_GE(p->first, p->second);
        EXPECT_GE(p->second, 0.1 * v);
        EXPECT_LT(logDistance(p->total(), v), logDistance(*single, v));
      } else {
        EXPECT_EQ(p->first, *single);
      }
      // Brute force over every pair of members whose smaller part is at
      // least a tenth: none is nearer than the search found.
      std::vector<double> parts = around(v, s);
      double best = logDistance(*single, v);
      for (double a : parts)
        for (double b : parts)
          if (b <= a && b >= 0.1 * v) best = std::min(best, logDistance(a + b, v));
      EXPECT_NEAR(logDistance(p->total(), v), best, 1e-12) << v << " in " << seriesName(s);
    }
  }
}

}  // namespace
}  // namespace analysis
