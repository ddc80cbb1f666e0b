#include "analysis/wire_gauge.hpp"

#include <array>
#include <cmath>

namespace analysis {

namespace {

// BS 3737 diameters in thousandths of an inch, from 7/0 to 50; held as
// integers (tenths of a thou) so the table is exact.
constexpr std::array<int, kSwgLast - kSwgFirst + 1> kSwgTenthsOfThou = {
    5000, 4640, 4320, 4000, 3720, 3480, 3240,                    // 7/0 .. 0
    3000, 2760, 2520, 2320, 2120, 1920, 1760, 1600, 1440, 1280,  // 1 .. 10
    1160, 1040, 920,  800,  720,  640,  560,  480,  400,  360,   // 11 .. 20
    320,  280,  240,  220,  200,  180,  164,  148,  136,  124,   // 21 .. 30
    116,  108,  100,  92,   84,   76,   68,   60,   52,   48,    // 31 .. 40
    44,   40,   36,   32,   28,   24,   20,   16,   12,   10};   // 41 .. 50

std::optional<int> parseGauge(std::string_view text, int first, int last) {
  if (text.empty()) return std::nullopt;
  int n = 0;
  auto digitsOnly = [](std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    return true;
  };
  if (text.size() >= 3 && text.substr(text.size() - 2) == "/0") {
    std::string_view count = text.substr(0, text.size() - 2);
    if (!digitsOnly(count) || count.size() > 2) return std::nullopt;
    int zeros = 0;
    for (char c : count) zeros = zeros * 10 + (c - '0');
    if (zeros < 1) return std::nullopt;
    n = 1 - zeros;
  } else if (text.size() > 1 && text.find_first_not_of('0') == std::string_view::npos) {
    n = 1 - static_cast<int>(text.size());
  } else {
    bool negative = text.front() == '-';
    std::string_view digits = negative ? text.substr(1) : text;
    if (!digitsOnly(digits) || digits.size() > 3) return std::nullopt;
    for (char c : digits) n = n * 10 + (c - '0');
    if (negative) n = -n;
  }
  if (n < first || n > last) return std::nullopt;
  return n;
}

}  // namespace

std::optional<double> awgDiameterMm(int n) {
  if (n < kAwgFirst || n > kAwgLast) return std::nullopt;
  return 0.127 * std::pow(92.0, (36.0 - n) / 39.0);
}

std::optional<double> swgDiameterMm(int n) {
  if (n < kSwgFirst || n > kSwgLast) return std::nullopt;
  return kSwgTenthsOfThou[static_cast<std::size_t>(n - kSwgFirst)] * 25.4 / 10000.0;
}

std::optional<int> parseAwg(std::string_view text) { return parseGauge(text, kAwgFirst, kAwgLast); }
std::optional<int> parseSwg(std::string_view text) { return parseGauge(text, kSwgFirst, kSwgLast); }

std::optional<double> gaugeDiameterMm(Gauge g, std::string_view text) {
  const std::optional<int> n = g == Gauge::Awg ? parseAwg(text) : parseSwg(text);
  if (!n) return std::nullopt;
  return g == Gauge::Awg ? awgDiameterMm(*n) : swgDiameterMm(*n);
}

std::string gaugeName(int n) {
  if (n < 0) return std::to_string(1 - n) + "/0";
  return std::to_string(n);
}

GaugesInRange gaugesBetween(double minMm, double maxMm) {
  GaugesInRange out;
  if (!(minMm <= maxMm)) return out;
  const double middle = (minMm + maxMm) / 2;
  auto collect = [&](int first, int last, std::optional<double> (*diameter)(int), std::vector<GaugeSize>& sizes,
                     std::optional<GaugeSize>& nearest) {
    for (int n = first; n <= last; ++n) {
      const double d = *diameter(n);
      if (d < minMm || d > maxMm) continue;
      sizes.push_back({n, d});
      if (!nearest || std::fabs(d - middle) < std::fabs(nearest->diameterMm - middle)) nearest = GaugeSize{n, d};
    }
  };
  collect(kAwgFirst, kAwgLast, awgDiameterMm, out.awg, out.awgNearest);
  collect(kSwgFirst, kSwgLast, swgDiameterMm, out.swg, out.swgNearest);
  return out;
}

}  // namespace analysis
