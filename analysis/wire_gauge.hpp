// Wire gauges: American Wire Gauge by its defining formula and the British
// Standard Wire Gauge by its table, both as bare-conductor diameters in mm.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace analysis {

// AWG sizes from 0000 (n = -3) to 56. The aughts are numbered downwards:
// 000 is -2, 00 is -1, 0 is 0.
inline constexpr int kAwgFirst = -3;
inline constexpr int kAwgLast = 56;
// SWG sizes from 7/0 (n = -6) to 50: 6/0 is -5 ... 0 is 0.
inline constexpr int kSwgFirst = -6;
inline constexpr int kSwgLast = 50;

// d = 0.127 mm x 92^((36 - n) / 39); nothing outside kAwgFirst..kAwgLast.
std::optional<double> awgDiameterMm(int n);
// The imperial standard wire gauge (BS 3737), inches x 25.4 exactly.
std::optional<double> swgDiameterMm(int n);

// A gauge as written: a whole number ("24", "0"), a row of zeros ("0000"),
// or "N/0" ("4/0" is 0000, "7/0" SWG's largest); also the signed index
// ("-3"). Nothing for any other text or a size outside the gauge.
std::optional<int> parseAwg(std::string_view text);
std::optional<int> parseSwg(std::string_view text);

// Either gauge, for the places that take both.
enum class Gauge { Awg, Swg };
// The sizes each gauge has, as a user reads them.
inline constexpr std::string_view kAwgSizes = "0000 (also 4/0 or -3) to 56";
inline constexpr std::string_view kSwgSizes = "7/0 (also -6) to 50";
// A size as written to its diameter in mm; nothing for a text that names no
// size of the gauge.
std::optional<double> gaugeDiameterMm(Gauge g, std::string_view text);

// The usual name: "4/0" for -3, "24" for 24.
std::string gaugeName(int n);

struct GaugeSize {
  int n = 0;
  double diameterMm = 0;
};

// Every size of each gauge whose diameter lies in [minMm, maxMm], largest
// first, and the one nearest the middle of the range (none when the range
// holds no size).
struct GaugesInRange {
  std::vector<GaugeSize> awg, swg;
  std::optional<GaugeSize> awgNearest, swgNearest;
};
GaugesInRange gaugesBetween(double minMm, double maxMm);

}  // namespace analysis
