// The IEC 60063 preferred number series of component values, and the snap of
// a computed value to the nearest part that can be bought.
//   E6, E12, E24  two significant figures, the published values (eight E24
//                 members are not the rounded formula 10^(i/24), e.g. 27, 33)
//   E48, E96      three significant figures, 10^(i/n) rounded
// Values are in any unit and decade: 120.94e-12 F snaps to 120e-12 in E12.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace analysis {

enum class ESeries { E6, E12, E24, E48, E96 };

// The series' members in one decade as integers of its significant figures:
// 10 ... 82 for E12, 100 ... 976 for E96, increasing.
std::span<const int> seriesMembers(ESeries series);
// 2 for E6, E12, E24; 3 for E48, E96.
int seriesDigits(ESeries series);
// "E12" or "e12"; none for any other text.
std::optional<ESeries> parseSeries(std::string_view name);
std::string_view seriesName(ESeries series);

// The nearest member on a logarithmic scale (the smaller ratio of the two),
// in the decade of the value or a neighbour's (9.9 snaps to 10 in E12). An
// exact tie between two neighbours goes to the larger. None for a value that
// is not finite and positive or lies outside 1e-30 ... 1e30.
std::optional<double> snapToSeries(double wanted, ESeries series);

// Whether the value is a member of the series in some decade (to 1e-12
// relative), for checking a snap or a value a user typed.
bool isSeriesValue(double value, ESeries series);

// Two parts whose sum comes nearest to the wanted value: two capacitors in
// parallel or two inductors in series. second is 0 when the single snap is as
// close as any pair (it is preferred on a tie).
struct SeriesPair {
  double first = 0;   // the larger part
  double second = 0;  // the smaller part, 0 for a single part
  double total() const { return first + second; }
};

// Searched: one part over every member from wanted/3 up to (not including)
// wanted, the other each of the two members around the rest (or the least
// member allowed, when both are below it). That covers every pair that can
// beat the single snap: its sum is within half the widest step of the series
// (x1.5, so a factor 1.23) of the wanted value, so its larger part is above
// wanted/2.45, and a part at or above wanted alone is worse than the snap.
// The smaller part is at least minFraction of the wanted value, since a
// tinier one trims the sum by less than the larger part's own tolerance.
// Nearness is the logarithmic one above. At most about 50 candidates (E96),
// under 2 microseconds. None for a wanted value that cannot be snapped or a
// negative minFraction.
std::optional<SeriesPair> snapPair(double wanted, ESeries series, double minFraction = 0.1);

}  // namespace analysis
