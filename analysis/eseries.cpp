#include "analysis/eseries.hpp"

#include <array>
#include <cmath>

namespace analysis {
namespace {

// IEC 60063, as published.
constexpr std::array<int, 6> kE6 = {10, 15, 22, 33, 47, 68};
constexpr std::array<int, 12> kE12 = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array<int, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array<int, 48> kE48 = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                                      215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                                      464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array<int, 96> kE96 = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                                      147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                                      215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                                      316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                                      464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                                      681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// Powers of ten that are exact in a double, so that 12 / 1e11 is the double
// nearest 120e-12 and a snapped value prints as the part's own value.
constexpr std::array<double, 23> kPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

double scaled(int mantissa, int exponent) {
  if (exponent >= 0 && exponent <= 22) return mantissa * kPowersOfTen[exponent];
  if (exponent < 0 && exponent >= -22) return mantissa / kPowersOfTen[-exponent];
  return mantissa * std::pow(10.0, exponent);
}

int floorDiv(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// Members across decades by one index: index 0 is 1.0 (the first member of
// the decade [1, 10)), index n the first of [10, 100), -1 the last below 1.
struct Ladder {
  std::span<const int> members;
  int digits;

  int size() const { return static_cast<int>(members.size()); }
  double at(int index) const {
    int decade = floorDiv(index, size());
    return scaled(members[index - decade * size()], decade - (digits - 1));
  }
  // The largest index whose member is at most v (v positive, in range).
  int floorIndex(double v) const {
    int i = static_cast<int>(std::floor(std::log10(v) * size()));
    while (at(i) > v) --i;
    while (at(i + 1) <= v) ++i;
    return i;
  }
};

Ladder ladder(ESeries series) { return {seriesMembers(series), seriesDigits(series)}; }

bool inRange(double v) { return std::isfinite(v) && v >= 1e-30 && v <= 1e30; }

// The logarithmic distance, as a ratio at least 1.
double ratio(double a, double b) { return a > b ? a / b : b / a; }

}  // namespace

std::span<const int> seriesMembers(ESeries series) {
  switch (series) {
    case ESeries::E6: return kE6;
    case ESeries::E12: return kE12;
    case ESeries::E24: return kE24;
    case ESeries::E48: return kE48;
    case ESeries::E96: return kE96;
  }
  return kE12;
}

int seriesDigits(ESeries series) { return series == ESeries::E48 || series == ESeries::E96 ? 3 : 2; }

std::string_view seriesName(ESeries series) {
  switch (series) {
    case ESeries::E6: return "E6";
    case ESeries::E12: return "E12";
    case ESeries::E24: return "E24";
    case ESeries::E48: return "E48";
    case ESeries::E96: return "E96";
  }
  return "E12";
}

std::optional<ESeries> parseSeries(std::string_view name) {
  for (ESeries s : {ESeries::E6, ESeries::E12, ESeries::E24, ESeries::E48, ESeries::E96}) {
    std::string_view known = seriesName(s);
    if (name.size() == known.size() && (name[0] == 'E' || name[0] == 'e') && name.substr(1) == known.substr(1))
      return s;
  }
  return std::nullopt;
}

std::optional<double> snapToSeries(double wanted, ESeries series) {
  if (!inRange(wanted)) return std::nullopt;
  Ladder l = ladder(series);
  int i = l.floorIndex(wanted);
  double lo = l.at(i), hi = l.at(i + 1);
  // wanted/lo against hi/wanted: the nearer on a logarithmic scale.
  return wanted / lo < hi / wanted ? lo : hi;
}

bool isSeriesValue(double value, ESeries series) {
  if (!inRange(value)) return false;
  Ladder l = ladder(series);
  int i = l.floorIndex(value);
  return ratio(value, l.at(i)) - 1 <= 1e-12 || ratio(value, l.at(i + 1)) - 1 <= 1e-12;
}

std::optional<SeriesPair> snapPair(double wanted, ESeries series, double minFraction) {
  std::optional<double> single = snapToSeries(wanted, series);
  if (!single || !(minFraction >= 0)) return std::nullopt;
  Ladder l = ladder(series);
  SeriesPair best{*single, 0};
  // A pair must beat the single part by more than the rounding of its sum.
  double bestRatio = ratio(*single, wanted) * (1 - 1e-12);
  const double smallest = minFraction * wanted;
  int smallestIndex = inRange(smallest) ? l.floorIndex(smallest) : l.floorIndex(1e-30);
  if (l.at(smallestIndex) < smallest) ++smallestIndex;
  for (int i = l.floorIndex(wanted / 3);; ++i) {
    double a = l.at(i);
    if (a >= wanted) break;
    if (a < wanted / 3) continue;
    double rest = wanted - a;
    int k = inRange(rest) ? l.floorIndex(rest) : l.floorIndex(1e-30);
    // The members either side of the rest; when both are below the least
    // allowed, the least allowed one (the sum only grows from there).
    double above = l.at(k + 1);
    if (above < smallest) above = l.at(smallestIndex);
    for (double b : {l.at(k), above}) {
      if (b < smallest) continue;
      double r = ratio(a + b, wanted);
      if (r < bestRatio) {
        bestRatio = r;
        best = a >= b ? SeriesPair{a, b} : SeriesPair{b, a};
      }
    }
  }
  return best;
}

}  // namespace analysis
