#include "analysis/svg_plot.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace analysis {

std::string fixedText(double v, int decimals) {
  if (!std::isfinite(v)) v = 0;
  decimals = std::clamp(decimals, 0, 15);
  // Integers only: not every standard library the suite is built with has
  // std::to_chars for floating point, and this rounds alike everywhere.
  constexpr double kLargest = 9e15;
  double scale = std::pow(10.0, decimals);
  while (decimals > 0 && std::fabs(v) * scale >= kLargest) {
    --decimals;
    scale = std::pow(10.0, decimals);
  }
  const double scaled = std::clamp(std::round(v * scale), -kLargest, kLargest);
  int64_t n = static_cast<int64_t>(scaled);
  const bool negative = n < 0;
  const uint64_t mag = negative ? static_cast<uint64_t>(-n) : static_cast<uint64_t>(n);
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, mag).ptr;
  std::string d(digits, end);
  if (static_cast<int>(d.size()) <= decimals) d.insert(0, static_cast<size_t>(decimals) + 1 - d.size(), '0');
  if (decimals > 0) d.insert(d.size() - static_cast<size_t>(decimals), 1, '.');
  return negative ? "-" + d : d;
}

namespace {

// Pixel coordinates carry two decimals.
std::string px(double v) { return fixedText(v, 2); }

// A value with about 12 significant digits, for the data-* mapping.
std::string exact(double v) {
  if (!std::isfinite(v) || v == 0) return "0";
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  return fixedText(v, std::clamp(11 - e, 0, 15));
}

constexpr std::array<const char*, 6> kColours{"#1f5fbf", "#c8321e", "#2a8c3c", "#8040a8", "#d08000", "#404040"};
const char* colour(size_t i) { return kColours[i % kColours.size()]; }

// The degree sign in UTF-8, the document's encoding.
constexpr const char* kDegree = "\xC2\xB0";

std::string header(int width, int height, const std::string& title) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " +
       h + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  s += "<title>" + xmlEscaped(title) + "</title>\n";
  s += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  // A long title (a design's every input) is set smaller to stay inside:
  // a sans-serif character is about 0.56 of the font size wide.
  const double fit = (width - 16) / (0.56 * static_cast<double>(std::max<size_t>(title.size(), 1)));
  const int size = static_cast<int>(std::clamp(fit, 8.0, 15.0));
  s += "<text x=\"" + std::to_string(width / 2) + "\" y=\"22\" text-anchor=\"middle\" font-size=\"" +
       std::to_string(size) + "\">" + xmlEscaped(title) + "</text>\n";
  return s;
}

std::string line(double x1, double y1, double x2, double y2, const char* style) {
  return "<line x1=\"" + px(x1) + "\" y1=\"" + px(y1) + "\" x2=\"" + px(x2) + "\" y2=\"" + px(y2) + "\" " + style +
         "/>\n";
}

std::string text(double x, double y, const std::string& body, const char* anchor, const char* extra = "") {
  return "<text x=\"" + px(x) + "\" y=\"" + px(y) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
         xmlEscaped(body) + "</text>\n";
}

// A 1, 2 or 5 times a power of ten near span / target.
double niceStep(double span, int target) {
  const double raw = span / target;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  const double r = raw / mag;
  return (r <= 1 ? 1 : r <= 2 ? 2 : r <= 5 ? 5 : 10) * mag;
}

int stepDecimals(double step) { return std::clamp(-static_cast<int>(std::floor(std::log10(step) + 1e-9)), 0, 12); }

struct Axis {
  double lo = 0, hi = 1;      // the axis ends, in data units (log10 on a log axis)
  std::vector<double> ticks;  // in axis units
  std::vector<std::string> labels;
};

// A linear axis over [lo, hi], widened to whole steps.
Axis linearAxis(double lo, double hi, int target) {
  if (!(hi > lo)) {
    const double pad = lo == 0 ? 1 : std::fabs(lo) * 0.1;
    lo -= pad;
    hi += pad;
  }
  const double step = niceStep(hi - lo, target);
  Axis a;
  const double k0 = std::floor(lo / step + 1e-9), k1 = std::ceil(hi / step - 1e-9);
  const int decimals = stepDecimals(step);
  // A span too narrow for its magnitude's digits gets its two ends alone.
  if (!(k1 - k0 >= 1 && k1 - k0 <= 100) || k0 + 1 == k0) {
    a.lo = lo;
    a.hi = hi;
    a.ticks = {lo, hi};
    a.labels = {fixedText(lo, decimals), fixedText(hi, decimals)};
    return a;
  }
  a.lo = k0 * step;
  a.hi = k1 * step;
  const int count = static_cast<int>(k1 - k0);
  for (int i = 0; i <= count; ++i) {
    a.ticks.push_back((k0 + i) * step);
    a.labels.push_back(fixedText((k0 + i) * step, decimals));
  }
  return a;
}

// A decade's label: 0.01, 1, 1000, or 1e9 beyond a million.
std::string decadeText(double value, int exponent) {
  if (exponent > 6 || exponent < -6) return "1e" + std::to_string(exponent);
  return fixedText(value, std::max(0, -exponent));
}

// A log axis over [lo, hi] (positive), in whole decades, ticked at 1, 2 and 5
// times each power of ten when it spans three decades or less.
Axis logAxis(double lo, double hi) {
  int d0 = static_cast<int>(std::floor(std::log10(lo) + 1e-9));
  int d1 = static_cast<int>(std::ceil(std::log10(hi) - 1e-9));
  if (d1 <= d0) d1 = d0 + 1;
  Axis a;
  a.lo = d0;
  a.hi = d1;
  const int every = std::max(1, (d1 - d0 + 7) / 8);
  for (int d = d0; d <= d1; ++d) {
    const double p = std::pow(10.0, d);
    if ((d - d0) % every == 0) {
      a.ticks.push_back(d);
      a.labels.push_back(decadeText(p, d));
    }
    if (d1 - d0 <= 3 && d < d1)
      for (double m : {2.0, 5.0}) {
        a.ticks.push_back(d + std::log10(m));
        a.labels.push_back(d < 0 ? fixedText(m * p, -d) : fixedText(m * p, 0));
      }
  }
  return a;
}

}  // namespace

std::string xmlEscaped(const std::string& text) {
  std::string s;
  for (char c : text) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      case '\'': s += "&apos;"; break;
      default:
        // Control characters have no place in XML 1.0 text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') s += c;
    }
  }
  return s;
}

std::string xyPlotSvg(const XyPlot& plot) {
  constexpr int kWidth = 640, kHeight = 400;
  constexpr double kLeft = 72, kRight = 616, kTop = 44, kBottom = 346;

  // The data's extent, markers included on x.
  double xlo = INFINITY, xhi = -INFINITY, ylo = INFINITY, yhi = -INFINITY;
  for (const PlotSeries& s : plot.series) {
    const size_t n = std::min(s.x.size(), s.y.size());
    for (size_t i = 0; i < n; ++i) {
      if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) continue;
      xlo = std::min(xlo, s.x[i]);
      xhi = std::max(xhi, s.x[i]);
      if (plot.logY && !(s.y[i] > 0)) continue;
      ylo = std::min(ylo, s.y[i]);
      yhi = std::max(yhi, s.y[i]);
    }
  }
  for (const PlotMarker& m : plot.markers)
    if (std::isfinite(m.x)) {
      xlo = std::min(xlo, m.x);
      xhi = std::max(xhi, m.x);
    }
  if (!std::isfinite(xlo)) xlo = 0, xhi = 1;
  if (!std::isfinite(ylo)) ylo = plot.logY ? 1 : 0, yhi = plot.logY ? 10 : 1;
  if (plot.yMin && std::isfinite(*plot.yMin) && (!plot.logY || *plot.yMin > 0)) ylo = *plot.yMin;
  if (plot.yMax && std::isfinite(*plot.yMax) && (!plot.logY || *plot.yMax > 0)) yhi = *plot.yMax;
  if (yhi < ylo) std::swap(ylo, yhi);

  const Axis xa = linearAxis(xlo, xhi, 8);
  const Axis ya = plot.logY ? logAxis(ylo, yhi) : linearAxis(ylo, yhi, 6);
  auto mapX = [&](double x) { return kLeft + (x - xa.lo) / (xa.hi - xa.lo) * (kRight - kLeft); };
  auto mapY = [&](double y) {
    double v = plot.logY ? (y > 0 ? std::log10(y) : ya.lo) : y;
    v = std::clamp(v, ya.lo, ya.hi);
    return kBottom - (v - ya.lo) / (ya.hi - ya.lo) * (kBottom - kTop);
  };
  auto mapAxisY = [&](double v) { return kBottom - (v - ya.lo) / (ya.hi - ya.lo) * (kBottom - kTop); };

  std::string s = header(kWidth, kHeight, plot.title);
  s += "<g class=\"xy\" data-px0=\"" + px(kLeft) + "\" data-px1=\"" + px(kRight) + "\" data-x0=\"" + exact(xa.lo) +
       "\" data-x1=\"" + exact(xa.hi) + "\" data-py0=\"" + px(kBottom) + "\" data-py1=\"" + px(kTop) + "\" data-y0=\"" +
       exact(ya.lo) + "\" data-y1=\"" + exact(ya.hi) + "\" data-log=\"" + (plot.logY ? "1" : "0") + "\">\n";
  for (size_t i = 0; i < xa.ticks.size(); ++i) {
    const double x = mapX(xa.ticks[i]);
    s += line(x, kTop, x, kBottom, "stroke=\"#e0e0e0\"");
    s += text(x, kBottom + 16, xa.labels[i], "middle");
  }
  for (size_t i = 0; i < ya.ticks.size(); ++i) {
    const double y = mapAxisY(ya.ticks[i]);
    s += line(kLeft, y, kRight, y, "stroke=\"#e0e0e0\"");
    s += text(kLeft - 6, y + 4, ya.labels[i], "end");
  }
  s += "<rect x=\"" + px(kLeft) + "\" y=\"" + px(kTop) + "\" width=\"" + px(kRight - kLeft) + "\" height=\"" +
       px(kBottom - kTop) + "\" fill=\"none\" stroke=\"#000000\"/>\n";
  for (const PlotMarker& m : plot.markers) {
    if (!std::isfinite(m.x)) continue;
    const double x = mapX(m.x);
    s += "<line class=\"marker\" data-x=\"" + exact(m.x) + "\" x1=\"" + px(x) + "\" y1=\"" + px(kTop) + "\" x2=\"" +
         px(x) + "\" y2=\"" + px(kBottom) + "\" stroke=\"#808080\" stroke-dasharray=\"4 3\"/>\n";
    s += text(x, kTop - 4, m.label, "middle", " font-size=\"10\"");
  }
  for (size_t k = 0; k < plot.series.size(); ++k) {
    const PlotSeries& ser = plot.series[k];
    s += "<polyline class=\"series\" data-name=\"" + xmlEscaped(ser.name) + "\" fill=\"none\" stroke=\"" + colour(k) +
         "\" stroke-width=\"1.5\" points=\"";
    const size_t n = std::min(ser.x.size(), ser.y.size());
    bool first = true;
    for (size_t i = 0; i < n; ++i) {
      if (!std::isfinite(ser.x[i]) || !std::isfinite(ser.y[i])) continue;
      if (!first) s += ' ';
      first = false;
      s += px(mapX(ser.x[i]));
      s += ',';
      s += px(mapY(ser.y[i]));
    }
    s += "\"/>\n";
    // The legend, one line per series at the plot's top right.
    const double ly = kTop + 16 + 16 * static_cast<double>(k);
    s += line(kRight - 130, ly - 4, kRight - 110, ly - 4,
              (std::string("stroke=\"") + colour(k) + "\" stroke-width=\"1.5\"").c_str());
    s += text(kRight - 104, ly, ser.name, "start");
  }
  s += "</g>\n";
  auto axisTitle = [](const std::string& label, const std::string& unit) {
    return unit.empty() ? label : label + " (" + unit + ")";
  };
  s += text((kLeft + kRight) / 2, kHeight - 14, axisTitle(plot.xLabel, plot.xUnit), "middle");
  s += "<text x=\"18\" y=\"" + px((kTop + kBottom) / 2) + "\" text-anchor=\"middle\" transform=\"rotate(-90 18 " +
       px((kTop + kBottom) / 2) + ")\">" + xmlEscaped(axisTitle(plot.yLabel, plot.yUnit)) + "</text>\n";
  s += "</svg>\n";
  return s;
}

namespace {

Complex gammaOf(Complex z, double z0) {
  const Complex zn = z / z0;
  const Complex den = zn + 1.0;
  if (!(std::abs(den) > 1e-300)) return {-1, 0};
  const Complex g = (zn - 1.0) / den;
  return std::isfinite(g.real()) && std::isfinite(g.imag()) ? g : Complex(1, 0);
}

}  // namespace

std::string smithChartSvg(const SmithChart& chart) {
  constexpr int kWidth = 520, kHeight = 560;
  constexpr double cx = 260, cy = 290, R = 220;
  const double z0 = chart.z0 > 0 && std::isfinite(chart.z0) ? chart.z0 : 50;
  auto X = [&](Complex g) { return cx + g.real() * R; };
  auto Y = [&](Complex g) { return cy - g.imag() * R; };

  std::string s = header(kWidth, kHeight, chart.title);
  s += "<g class=\"smith\" data-cx=\"" + px(cx) + "\" data-cy=\"" + px(cy) + "\" data-radius=\"" + px(R) +
       "\" data-z0=\"" + exact(z0) + "\">\n";
  s += "<circle cx=\"" + px(cx) + "\" cy=\"" + px(cy) + "\" r=\"" + px(R) + "\" fill=\"none\" stroke=\"#000000\"/>\n";
  s += line(cx - R, cy, cx + R, cy, "stroke=\"#b0b0b0\"");
  constexpr std::array<double, 5> kGrid{0.2, 0.5, 1, 2, 5};
  // Constant resistance r: the circle about (r / (1 + r), 0) of radius 1 / (1 + r).
  for (double r : kGrid) {
    const double c = r / (1 + r), rad = 1 / (1 + r);
    s += "<circle cx=\"" + px(cx + c * R) + "\" cy=\"" + px(cy) + "\" r=\"" + px(rad * R) +
         "\" fill=\"none\" stroke=\"#b0b0b0\"/>\n";
    s += text(cx + (c - rad) * R + 2, cy - 3, fixedText(r, r < 1 ? 1 : 0), "start", " font-size=\"9\"");
  }
  // Constant reactance x: the arc of the circle about (1, 1/x), radius 1/|x|,
  // from gamma(jx) on the rim to gamma = 1.
  for (double x : kGrid)
    for (double sign : {1.0, -1.0}) {
      const Complex rim = gammaOf(Complex(0, sign * x), 1);
      // The short arc; in screen coordinates (y down) positive sweep is clockwise.
      const double sx = X(rim) - (cx + R), sy = Y(rim) - (cy - R / (sign * x));
      const double ex = 0, ey = cy - (cy - R / (sign * x));
      const bool sweep = sx * ey - sy * ex > 0;
      s += "<path d=\"M " + px(X(rim)) + " " + px(Y(rim)) + " A " + px(R / x) + " " + px(R / x) + " 0 0 " +
           (sweep ? "1" : "0") + " " + px(cx + R) + " " + px(cy) + "\" fill=\"none\" stroke=\"#b0b0b0\"/>\n";
      const Complex at = rim * 1.06;
      s += text(X(at), Y(at) + 3, (sign > 0 ? "+j" : "-j") + fixedText(x, x < 1 ? 1 : 0), "middle", " font-size=\"9\"");
    }
  s += "<polyline class=\"trace\" fill=\"none\" stroke=\"" + std::string(colour(0)) +
       "\" stroke-width=\"1.5\" points=\"";
  bool first = true;
  for (const Complex& z : chart.trace) {
    if (!std::isfinite(z.real()) || !std::isfinite(z.imag())) continue;
    const Complex g = gammaOf(z, z0);
    if (!first) s += ' ';
    first = false;
    s += px(X(g)) + "," + px(Y(g));
  }
  s += "\"/>\n";
  for (const SmithPoint& p : chart.points) {
    if (!std::isfinite(p.z.real()) || !std::isfinite(p.z.imag())) continue;
    const Complex g = gammaOf(p.z, z0);
    s += "<circle class=\"point\" cx=\"" + px(X(g)) + "\" cy=\"" + px(Y(g)) + "\" r=\"3.5\" fill=\"" + colour(1) +
         "\"/>\n";
    s += text(X(g) + 6, Y(g) - 6, p.label, "start", " font-size=\"10\"");
  }
  s += "</g>\n";
  s += text(cx, kHeight - 10, "normalised to " + fixedText(z0, z0 == std::round(z0) ? 0 : 2) + " ohm", "middle");
  s += "</svg>\n";
  return s;
}

namespace {

struct CutWalk {
  const PatternCut& cut;
  size_t n;
  bool circular;

  // The neighbour of i in direction dir, or n when the cut ends there.
  size_t next(size_t i, int dir) const {
    if (circular) return (i + n + static_cast<size_t>(dir + static_cast<int>(n))) % n;
    if (dir < 0) return i == 0 ? n : i - 1;
    return i + 1 < n ? i + 1 : n;
  }
  double gap(size_t i, size_t j) const {
    double d = std::fabs(cut.degrees[j] - cut.degrees[i]);
    if (circular && d > 180) d = 360 - d;
    return d;
  }
};

}  // namespace

PatternFigures patternFigures(const PatternCut& cut) {
  PatternFigures f;
  size_t n = std::min(cut.degrees.size(), cut.gainDb.size());
  if (n == 0) return f;
  const double span = cut.degrees[n - 1] - cut.degrees[0];
  const double step = n > 1 ? span / static_cast<double>(n - 1) : 0;
  bool circular = false;
  if (n > 2 && std::fabs(span - 360) < 1e-6) {
    circular = true;  // the last sample repeats the first
    --n;
  } else if (n > 2 && std::fabs(span + step - 360) < 1e-6 * 360) {
    circular = true;
  }
  const CutWalk w{cut, n, circular};
  const std::vector<double>& g = cut.gainDb;
  size_t peak = 0;
  for (size_t i = 1; i < n; ++i)
    if (g[i] > g[peak]) peak = i;
  f.peakDegrees = cut.degrees[peak];
  f.peakDb = g[peak];

  // -3 dB: out from the peak to the first sample below it, interpolated in dB.
  const double level = g[peak] - 3;
  auto halfPower = [&](int dir) -> std::optional<double> {
    double offset = 0;
    for (size_t i = peak, k = 0; k < n; ++k) {
      const size_t j = w.next(i, dir);
      if (j == n) return std::nullopt;
      if (g[j] < level) return offset + w.gap(i, j) * (g[i] - level) / (g[i] - g[j]);
      offset += w.gap(i, j);
      i = j;
    }
    return std::nullopt;
  };
  const auto a = halfPower(-1), b = halfPower(+1);
  if (a && b) f.beamwidthDegrees = *a + *b;

  // The main lobe: from the peak past its -3 dB points (a ripple on the lobe
  // is no side lobe) down to the first minimum each side.
  std::vector<bool> inMain(n, false);
  inMain[peak] = true;
  for (int dir : {-1, 1}) {
    bool below = false;
    for (size_t i = peak, k = 0; k < n; ++k) {
      const size_t j = w.next(i, dir);
      if (j == n || inMain[j] || (below && g[j] > g[i])) break;
      below = below || g[j] < level;
      inMain[j] = true;
      i = j;
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (!inMain[i] && (!f.sideLobeDb || g[i] - g[peak] > *f.sideLobeDb)) f.sideLobeDb = g[i] - g[peak];

  // Front to back: the gain 180 degrees from the peak, between the samples around it.
  double back = cut.degrees[peak] + 180;
  const double first = cut.degrees[0];
  if (circular) back = first + std::fmod(back - first, 360.0);
  const size_t m = circular ? n + 1 : n;  // a circular cut closes on its first sample
  for (size_t i = 0; i + 1 < m; ++i) {
    const size_t j = (i + 1) % n;
    const double d0 = cut.degrees[i], d1 = circular && j == 0 ? first + 360 : cut.degrees[j];
    if (back >= d0 - 1e-9 && back <= d1 + 1e-9 && d1 > d0) {
      const double t = std::clamp((back - d0) / (d1 - d0), 0.0, 1.0);
      f.frontToBackDb = g[peak] - (g[i] + t * (g[j] - g[i]));
      break;
    }
  }
  return f;
}

std::string polarPlotSvg(const PolarPlot& plot) {
  constexpr int kWidth = 600, kHeight = 580;
  constexpr double cx = 300, cy = 280, R = 210;
  const double range = plot.rangeDb > 0 && std::isfinite(plot.rangeDb) ? plot.rangeDb : 40;
  double ringStep = plot.ringStepDb > 0 && std::isfinite(plot.ringStepDb) ? plot.ringStepDb : 10;
  ringStep = std::max(ringStep, range / 20);  // at most 20 rings
  double top = -INFINITY;
  for (const PatternCut& c : plot.cuts)
    for (size_t i = 0; i < std::min(c.degrees.size(), c.gainDb.size()); ++i)
      if (std::isfinite(c.gainDb[i])) top = std::max(top, c.gainDb[i]);
  if (!std::isfinite(top)) top = 0;
  auto radius = [&](double db) { return R * std::clamp(1 + (db - top) / range, 0.0, 1.0); };
  auto at = [&](double deg, double r, double& x, double& y) {
    const double a = deg * std::numbers::pi / 180;
    x = cx + r * std::sin(a);
    y = cy - r * std::cos(a);
  };

  std::string s = header(kWidth, kHeight, plot.title);
  s += "<g class=\"polar\" data-cx=\"" + px(cx) + "\" data-cy=\"" + px(cy) + "\" data-radius=\"" + px(R) +
       "\" data-top-db=\"" + exact(top) + "\" data-range-db=\"" + exact(range) + "\">\n";
  // Rings every ringStep below the strongest gain, labelled relative to it.
  for (double d = 0; d < range - 1e-9; d += ringStep) {
    s += "<circle cx=\"" + px(cx) + "\" cy=\"" + px(cy) + "\" r=\"" + px(R * (1 - d / range)) +
         "\" fill=\"none\" stroke=\"" + (d == 0 ? "#000000" : "#c0c0c0") + "\"/>\n";
    s += text(cx + 3, cy - R * (1 - d / range) + 11, d == 0 ? "0 dB" : fixedText(-d, 0), "start", " font-size=\"9\"");
  }
  for (int deg = 0; deg < 360; deg += 30) {
    double x = 0, y = 0, lx = 0, ly = 0;
    at(deg, R, x, y);
    at(deg, R + 14, lx, ly);
    s += line(cx, cy, x, y, "stroke=\"#c0c0c0\"");
    s += text(lx, ly + 4, std::to_string(deg) + kDegree, "middle", " font-size=\"10\"");
  }
  for (size_t k = 0; k < plot.cuts.size(); ++k) {
    const PatternCut& c = plot.cuts[k];
    s += "<polyline class=\"cut\" data-name=\"" + xmlEscaped(c.name) + "\" fill=\"none\" stroke=\"" + colour(k) +
         "\" stroke-width=\"1.5\" points=\"";
    bool first = true;
    for (size_t i = 0; i < std::min(c.degrees.size(), c.gainDb.size()); ++i) {
      if (!std::isfinite(c.degrees[i]) || !std::isfinite(c.gainDb[i])) continue;
      double x = 0, y = 0;
      at(c.degrees[i], radius(c.gainDb[i]), x, y);
      if (!first) s += ' ';
      first = false;
      s += px(x) + "," + px(y);
    }
    s += "\"/>\n";
  }
  s += "</g>\n";
  // One line of figures per cut, under the chart.
  for (size_t k = 0; k < plot.cuts.size(); ++k) {
    const PatternCut& c = plot.cuts[k];
    const PatternFigures f = patternFigures(c);
    std::string figures = c.name + ": peak " + fixedText(f.peakDb, 2) + " dB at " + fixedText(f.peakDegrees, 1) +
                          kDegree + ", -3 dB width ";
    figures += f.beamwidthDegrees ? fixedText(*f.beamwidthDegrees, 1) + kDegree : std::string("-");
    figures += ", F/B " + (f.frontToBackDb ? fixedText(*f.frontToBackDb, 1) + " dB" : std::string("-"));
    figures += ", side lobe " + (f.sideLobeDb ? fixedText(*f.sideLobeDb, 1) + " dB" : std::string("none"));
    const double y = cy + R + 40 + 18 * static_cast<double>(k);
    s += "<text class=\"figures\" x=\"20\" y=\"" + px(y) + "\" fill=\"" + colour(k) + "\">" + xmlEscaped(figures) +
         "</text>\n";
  }
  s += "</svg>\n";
  return s;
}

XyPlot bandPlot(const std::vector<LadderPoint>& rows, BandQuantity quantity, const std::string& title, double designHz,
                double bandLowHz, double bandHighHz) {
  XyPlot p;
  p.title = title;
  p.xLabel = "Frequency";
  p.xUnit = "MHz";
  PlotSeries s;
  double top = 0;
  for (const LadderPoint& r : rows) {
    const double y = quantity == BandQuantity::Vswr         ? r.vswr
                     : quantity == BandQuantity::ReturnLoss ? r.returnLossDb
                                                            : r.transducerLossDb;
    s.x.push_back(r.hz / 1e6);
    s.y.push_back(y);
    top = std::max(top, y);
  }
  switch (quantity) {
    case BandQuantity::Vswr:
      s.name = "VSWR";
      p.yLabel = "VSWR";
      p.yMin = 1;
      p.logY = top > 10;
      // A total reflection's VSWR would flatten everything else.
      if (top > 1000) p.yMax = 1000;
      break;
    case BandQuantity::ReturnLoss:
      s.name = "return loss";
      p.yLabel = "Return loss";
      p.yUnit = "dB";
      p.yMin = 0;
      if (top > 60) p.yMax = 60;
      break;
    case BandQuantity::TransducerLoss:
      s.name = "transducer loss";
      p.yLabel = "Transducer loss";
      p.yUnit = "dB";
      if (top > 60) p.yMax = 60;
      break;
  }
  p.series.push_back(std::move(s));
  if (designHz > 0) p.markers.push_back({designHz / 1e6, "F0"});
  if (bandLowHz > 0) p.markers.push_back({bandLowHz / 1e6, "band"});
  if (bandHighHz > 0) p.markers.push_back({bandHighHz / 1e6, "band"});
  return p;
}

SmithChart bandSmithChart(const std::vector<LadderPoint>& rows, const std::string& title, double z0, double designHz) {
  SmithChart c;
  c.title = title;
  c.z0 = z0;
  size_t nearest = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    c.trace.push_back(rows[i].zin);
    if (std::fabs(rows[i].hz - designHz) < std::fabs(rows[nearest].hz - designHz)) nearest = i;
  }
  if (!rows.empty()) {
    c.points.push_back({rows.front().zin, fixedText(rows.front().hz / 1e6, 3) + " MHz"});
    if (designHz > 0) c.points.push_back({rows[nearest].zin, "F0"});
    c.points.push_back({rows.back().zin, fixedText(rows.back().hz / 1e6, 3) + " MHz"});
  }
  return c;
}

}  // namespace analysis
