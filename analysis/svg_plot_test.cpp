#include "analysis/svg_plot.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <set>
#include <sstream>

namespace analysis {
namespace {

// A small XML reader, strict where SVG viewers are: one root, tags nested and
// closed, attributes quoted and not repeated, only the five named entities
// and character references. It keeps the elements, so tests can read points.
struct Element {
  std::string name;
  std::map<std::string, std::string> attr;
  std::string text;  // character data directly inside, entities resolved
  int parent = -1;
};

struct Document {
  bool ok = false;
  std::string error;
  std::vector<Element> elements;
};

bool nameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }
bool nameChar(char c) { return nameStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

Document parseXml(const std::string& s) {
  Document d;
  size_t i = 0;
  auto fail = [&](const std::string& why) {
    d.error = why + " at " + std::to_string(i);
    return d;
  };
  auto name = [&]() {
    const size_t b = i;
    if (i >= s.size() || !nameStart(s[i])) return std::string();
    while (i < s.size() && nameChar(s[i])) ++i;
    return s.substr(b, i - b);
  };
  auto space = [&]() {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  };
  // Character data up to '<' (or the closing quote), entities resolved.
  auto chars = [&](char stop, std::string& out) {
    while (i < s.size() && s[i] != stop && s[i] != '<') {
      if (s[i] == '&') {
        const size_t semi = s.find(';', i);
        if (semi == std::string::npos) return false;
        const std::string ref = s.substr(i + 1, semi - i - 1);
        static const std::map<std::string, std::string> named{
            {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
        if (named.count(ref)) {
          out += named.at(ref);
        } else if (ref.size() > 1 && ref[0] == '#' && ref.find_first_not_of("0123456789", 1) == std::string::npos) {
          out += '?';
        } else {
          return false;
        }
        i = semi + 1;
      } else {
        if (static_cast<unsigned char>(s[i]) < 0x20 && !std::isspace(static_cast<unsigned char>(s[i]))) return false;
        out += s[i++];
      }
    }
    return true;
  };
  if (s.rfind("<?xml ", 0) == 0) {
    i = s.find("?>");
    if (i == std::string::npos) return fail("unterminated declaration");
    i += 2;
  }
  std::vector<int> open;
  bool rootDone = false;
  while (true) {
    std::string text;
    if (!chars('<', text)) return fail("bad character data");
    if (!open.empty())
      d.elements[static_cast<size_t>(open.back())].text += text;
    else if (text.find_first_not_of(" \t\r\n") != std::string::npos)
      return fail("text outside the root");
    if (i >= s.size()) break;
    ++i;  // '<'
    if (s.compare(i, 3, "!--") == 0) {
      i = s.find("-->", i);
      if (i == std::string::npos) return fail("unterminated comment");
      i += 3;
      continue;
    }
    if (i < s.size() && s[i] == '/') {
      ++i;
      const std::string n = name();
      space();
      if (open.empty() || d.elements[static_cast<size_t>(open.back())].name != n || i >= s.size() || s[i] != '>')
        return fail("mismatched end tag " + n);
      ++i;
      open.pop_back();
      if (open.empty()) rootDone = true;
      continue;
    }
    if (rootDone) return fail("a second root");
    Element e;
    e.name = name();
    if (e.name.empty()) return fail("bad tag name");
    e.parent = open.empty() ? -1 : open.back();
    bool selfClosing = false;
    while (true) {
      const size_t before = i;
      space();
      if (i >= s.size()) return fail("unterminated tag");
      if (s[i] == '>') {
        ++i;
        break;
      }
      if (s.compare(i, 2, "/>") == 0) {
        i += 2;
        selfClosing = true;
        break;
      }
      if (i == before) return fail("no space before an attribute");
      const std::string a = name();
      if (a.empty() || i >= s.size() || s[i] != '=') return fail("bad attribute");
      ++i;
      if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return fail("unquoted attribute");
      const char quote = s[i++];
      std::string value;
      if (!chars(quote, value) || i >= s.size() || s[i] != quote) return fail("bad attribute value");
      ++i;
      if (!e.attr.emplace(a, value).second) return fail("repeated attribute " + a);
    }
    d.elements.push_back(std::move(e));
    if (selfClosing) {
      if (open.empty()) rootDone = true;
    } else {
      open.push_back(static_cast<int>(d.elements.size()) - 1);
    }
  }
  if (!open.empty()) return fail("unclosed element");
  if (!rootDone) return fail("no root");
  d.ok = true;
  return d;
}

Document parsed(const std::string& svg) {
  Document d = parseXml(svg);
  EXPECT_TRUE(d.ok) << d.error << "\n" << svg.substr(0, 2000);
  if (d.ok) {
    EXPECT_EQ(d.elements[0].name, "svg");
    EXPECT_EQ(d.elements[0].attr.at("xmlns"), "http://www.w3.org/2000/svg");
  }
  return d;
}

TEST(XmlChecker, RefusesWhatIsNotWellFormed) {
  for (const char* bad : {"<a><b></a></b>", "<a x=1/>", "<a x='1' x='2'/>", "<a>&nbsp;</a>", "<a/><b/>", "<a>",
                          "<a>x < y</a>", "text<a/>", "<a x=\"<\"/>"})
    EXPECT_FALSE(parseXml(bad).ok) << bad;
  EXPECT_TRUE(parseXml("<?xml version=\"1.0\"?>\n<a x=\"&amp;\"><b>&lt;&#176;</b><!-- c --></a>\n").ok);
}

const Element* find(const Document& d, const std::string& name, const std::string& cls) {
  for (const Element& e : d.elements)
    if (e.name == name && e.attr.count("class") && e.attr.at("class") == cls) return &e;
  return nullptr;
}

std::vector<const Element*> all(const Document& d, const std::string& name, const std::string& cls) {
  std::vector<const Element*> out;
  for (const Element& e : d.elements)
    if (e.name == name && e.attr.count("class") && e.attr.at("class") == cls) out.push_back(&e);
  return out;
}

double num(const Element& e, const std::string& key) { return std::strtod(e.attr.at(key).c_str(), nullptr); }

std::vector<std::pair<double, double>> points(const Element& polyline) {
  std::vector<std::pair<double, double>> out;
  std::istringstream in(polyline.attr.at("points"));
  for (std::string p; in >> p;) {
    const size_t comma = p.find(',');
    out.push_back(
        {std::strtod(p.substr(0, comma).c_str(), nullptr), std::strtod(p.substr(comma + 1).c_str(), nullptr)});
  }
  return out;
}

// The data of an XY plot's polyline, through the plot area's mapping.
struct XyMapping {
  double px0, px1, x0, x1, py0, py1, y0, y1;
  bool log;
  double x(double p) const { return x0 + (p - px0) / (px1 - px0) * (x1 - x0); }
  double y(double p) const {
    const double v = y0 + (p - py0) / (py1 - py0) * (y1 - y0);
    return log ? std::pow(10.0, v) : v;
  }
  // Half of the pixels' last decimal, in data units.
  double xTolerance() const { return 0.0051 * (x1 - x0) / (px1 - px0); }
  double yTolerance() const { return 0.0051 * (y1 - y0) / std::fabs(py1 - py0); }
};

XyMapping xyMapping(const Element& g) {
  return {num(g, "data-px0"), num(g, "data-px1"), num(g, "data-x0"), num(g, "data-x1"),           num(g, "data-py0"),
          num(g, "data-py1"), num(g, "data-y0"),  num(g, "data-y1"), g.attr.at("data-log") == "1"};
}

XyPlot sampleXyPlot() {
  XyPlot p;
  p.title = "pinet <2000 & 50> \"ohm\"";
  p.xLabel = "Frequency";
  p.xUnit = "MHz";
  p.yLabel = "VSWR";
  for (int k = 0; k < 2; ++k) {
    PlotSeries s;
    s.name = k ? "lossy" : "lossless";
    for (int i = 0; i <= 60; ++i) {
      const double f = 6.65 + 0.7 * i / 60;
      s.x.push_back(f);
      s.y.push_back(1 + (k + 1) * 3.7 * (f - 7) * (f - 7) + 0.013 * i);
    }
    p.series.push_back(s);
  }
  p.markers = {{7, "F0"}, {6.65, "band"}, {7.35, "band"}};
  return p;
}

TEST(XyPlotSvg, PointsReadBackAsTheRowsInOrder) {
  for (bool log : {false, true}) {
    SCOPED_TRACE(log ? "log y" : "linear y");
    XyPlot p = sampleXyPlot();
    p.logY = log;
    const Document d = parsed(xyPlotSvg(p));
    const Element* g = find(d, "g", "xy");
    ASSERT_NE(g, nullptr);
    const XyMapping m = xyMapping(*g);
    EXPECT_EQ(m.log, log);
    const auto lines = all(d, "polyline", "series");
    ASSERT_EQ(lines.size(), p.series.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      EXPECT_EQ(lines[k]->attr.at("data-name"), p.series[k].name);
      const auto pts = points(*lines[k]);
      ASSERT_EQ(pts.size(), p.series[k].x.size());
      for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(m.x(pts[i].first), p.series[k].x[i], m.xTolerance());
        const double want = p.series[k].y[i];
        // On a log axis the pixel's last decimal is a relative error.
        const double tol = log ? want * (std::pow(10.0, m.yTolerance()) - 1) : m.yTolerance();
        EXPECT_NEAR(m.y(pts[i].second), want, tol);
      }
    }
    // The axis ends hold the data, in whole steps, and the markers are on it.
    EXPECT_LE(m.x0, 6.65);
    EXPECT_GE(m.x1, 7.35);
    const auto markers = all(d, "line", "marker");
    ASSERT_EQ(markers.size(), 3u);
    for (size_t i = 0; i < markers.size(); ++i) {
      EXPECT_NEAR(num(*markers[i], "data-x"), p.markers[i].x, 1e-9);
      EXPECT_NEAR(m.x(num(*markers[i], "x1")), p.markers[i].x, m.xTolerance());
    }
    EXPECT_EQ(d.elements[1].name, "title");
    EXPECT_EQ(d.elements[1].text, p.title);
  }
}

// The labels along the bottom: evenly 1, 2 or 5 times a power of ten apart,
// from the axis's start to its end.
std::vector<double> xTickLabels(const Document& d, const XyMapping& m) {
  std::vector<double> out;
  const int g = static_cast<int>(find(d, "g", "xy") - d.elements.data());
  for (const Element& e : d.elements)
    if (e.name == "text" && e.parent == g && std::fabs(num(e, "y") - (m.py0 + 16)) < 0.01)
      out.push_back(std::strtod(e.text.c_str(), nullptr));
  return out;
}

TEST(XyPlotSvg, TicksAreOneTwoFiveSteps) {
  struct Case {
    double lo, hi;
  };
  for (const Case c : {Case{6.65, 7.35}, Case{1.8, 30}, Case{0.0031, 0.0047}, Case{-12, 85}, Case{100, 100},
                       Case{144, 146}, Case{3.5, 3.8}}) {
    SCOPED_TRACE(std::to_string(c.lo) + " to " + std::to_string(c.hi));
    XyPlot p;
    p.series.push_back({"s", {c.lo, c.hi}, {0, 1}});
    const Document d = parsed(xyPlotSvg(p));
    const XyMapping m = xyMapping(*find(d, "g", "xy"));
    const std::vector<double> ticks = xTickLabels(d, m);
    ASSERT_GE(ticks.size(), 3u);
    ASSERT_LE(ticks.size(), 12u);
    const double step = ticks[1] - ticks[0];
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 5) < 1e-6)
        << step;
    for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], step, step * 1e-6);
    EXPECT_NEAR(ticks.front(), m.x0, step * 1e-6);
    EXPECT_NEAR(ticks.back(), m.x1, step * 1e-6);
    EXPECT_LE(m.x0, c.lo);
    EXPECT_GE(m.x1, c.hi);
    if (c.hi > c.lo) {
      EXPECT_LT(m.x1 - m.x0, (c.hi - c.lo) + 2 * step + 1e-9);
    }
  }
}

TEST(XyPlotSvg, ARangeClipsAndBadPointsAreLeftOut) {
  XyPlot p;
  p.yMin = 1;
  p.yMax = 3;
  p.series.push_back({"s", {1, 2, 3, 4, 5}, {2, 1e15, std::nan(""), 0.5, 2.5}});
  const Document d = parsed(xyPlotSvg(p));
  const XyMapping m = xyMapping(*find(d, "g", "xy"));
  const auto pts = points(*find(d, "polyline", "series"));
  ASSERT_EQ(pts.size(), 4u);  // the NaN is left out
  EXPECT_NEAR(m.y(pts[0].second), 2, m.yTolerance());
  EXPECT_NEAR(m.y(pts[1].second), 3, m.yTolerance());  // on the top edge
  EXPECT_NEAR(m.y(pts[2].second), 1, m.yTolerance());  // on the bottom edge
  EXPECT_NEAR(m.x(pts[3].first), 5, m.xTolerance());
}

// Data no plot is meant for still gives a finite, well-formed document, quickly.
TEST(Svg, ExtremeDataStaysFinite) {
  std::vector<std::string> docs;
  for (const PlotSeries& s :
       {PlotSeries{"narrow", {1e20, 1e20 + 1e5}, {1, 2}}, PlotSeries{"wide", {-1e300, 1e300}, {-1e300, 1e300}},
        PlotSeries{"flat", {5, 5}, {0, 0}}, PlotSeries{"none", {}, {}}})
    for (bool log : {false, true}) {
      XyPlot p;
      p.logY = log;
      p.series = {s};
      docs.push_back(xyPlotSvg(p));
    }
  PolarPlot polar;
  polar.rangeDb = 1e9;
  polar.ringStepDb = 1e-9;
  polar.cuts = {{"", {0, 1e9}, {1e300, -1e300}}};
  docs.push_back(polarPlotSvg(polar));
  docs.push_back(smithChartSvg({"", -5, {{-50, 0}, {1e300, 1e300}, {0, -1e-300}}, {{{-50, 0}, "x"}}}));
  for (const std::string& svg : docs) {
    parsed(svg);
    for (const char* bad : {"nan", "inf", "e+"}) EXPECT_EQ(svg.find(bad), std::string::npos) << bad << "\n" << svg;
    EXPECT_LT(svg.size(), 20000u);
  }
}

TEST(SmithChartSvg, TraceReadsBackAsTheImpedances) {
  SmithChart c;
  c.title = "input impedance";
  c.z0 = 50;
  c.trace = {{50, 0}, {10, 20}, {200, -300}, {0.5, 0}, {1e4, 0}, {25, 25}, {50, -50}, {0, 0}};
  c.points = {{{50, 0}, "F0"}, {{10, 20}, "7.000 MHz"}};
  const Document d = parsed(smithChartSvg(c));
  const Element* g = find(d, "g", "smith");
  ASSERT_NE(g, nullptr);
  const double cx = num(*g, "data-cx"), cy = num(*g, "data-cy"), R = num(*g, "data-radius");
  EXPECT_EQ(num(*g, "data-z0"), 50);
  auto gammaAt = [&](double x, double y) { return Complex((x - cx) / R, (cy - y) / R); };
  auto gammaOf = [](Complex z) { return (z / 50.0 - 1.0) / (z / 50.0 + 1.0); };
  const auto pts = points(*find(d, "polyline", "trace"));
  ASSERT_EQ(pts.size(), c.trace.size());
  const double tol = 0.0051 / R;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Complex got = gammaAt(pts[i].first, pts[i].second), want = gammaOf(c.trace[i]);
    EXPECT_NEAR(got.real(), want.real(), tol) << i;
    EXPECT_NEAR(got.imag(), want.imag(), tol) << i;
  }
  const auto marks = all(d, "circle", "point");
  ASSERT_EQ(marks.size(), 2u);
  for (size_t i = 0; i < marks.size(); ++i) {
    const Complex got = gammaAt(num(*marks[i], "cx"), num(*marks[i], "cy")), want = gammaOf(c.points[i].z);
    EXPECT_NEAR(std::abs(got - want), 0, 2 * tol);
  }
  // Every reactance arc ends on the chart's right-hand point, gamma = 1.
  int arcs = 0;
  for (const Element& e : d.elements)
    if (e.name == "path") {
      ++arcs;
      const std::string path = e.attr.at("d");
      std::istringstream in(path.substr(path.find('A') + 1));
      double rx, ry, rot, large, sweep, ex, ey;
      in >> rx >> ry >> rot >> large >> sweep >> ex >> ey;
      EXPECT_NEAR(ex, cx + R, 0.01);
      EXPECT_NEAR(ey, cy, 0.01);
    }
  EXPECT_EQ(arcs, 10);
}

// A table pattern whose figures follow by eye: the peak 0 dB at 0 deg, -2 at
// +-30, -10 at +-60 (-3 dB at 33.75 each side), minima -25 at +-90, lobes of
// -15 at 120 and 240, -18 at the back.
PatternCut tablePattern() {
  return {"H-plane",
          {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330},
          {0, -2, -10, -25, -15, -30, -18, -30, -15, -25, -10, -2}};
}

TEST(PatternFigures, FromKnownPatterns) {
  PatternFigures f = patternFigures(tablePattern());
  EXPECT_EQ(f.peakDegrees, 0);
  ASSERT_TRUE(f.beamwidthDegrees && f.frontToBackDb && f.sideLobeDb);
  EXPECT_NEAR(*f.beamwidthDegrees, 67.5, 1e-9);
  EXPECT_NEAR(*f.frontToBackDb, 18, 1e-9);
  EXPECT_NEAR(*f.sideLobeDb, -15, 1e-9);

  // The same, closed with 360 repeating 0, and turned by 90 degrees.
  PatternCut closed = tablePattern();
  closed.degrees.push_back(360);
  closed.gainDb.push_back(0);
  PatternCut turned = tablePattern();
  std::rotate(turned.gainDb.begin(), turned.gainDb.begin() + 9, turned.gainDb.end());  // the peak at 90
  for (const PatternCut& c : {closed, turned}) {
    f = patternFigures(c);
    ASSERT_TRUE(f.beamwidthDegrees && f.frontToBackDb && f.sideLobeDb);
    EXPECT_NEAR(*f.beamwidthDegrees, 67.5, 1e-9);
    EXPECT_NEAR(*f.frontToBackDb, 18, 1e-9);
    EXPECT_NEAR(*f.sideLobeDb, -15, 1e-9);
  }
  EXPECT_EQ(patternFigures(turned).peakDegrees, 90);

  // cos^2 forward, 20 dB less behind, each degree: -3 dB where cos^2 = 10^-0.3.
  PatternCut cosine{"E-plane", {}, {}};
  for (int deg = 0; deg < 360; ++deg) {
    const double c = std::cos(deg * std::numbers::pi / 180);
    cosine.degrees.push_back(deg);
    cosine.gainDb.push_back(std::max(-60.0, 10 * std::log10(c * c * (c > 0 ? 1 : 0.01))));
  }
  f = patternFigures(cosine);
  ASSERT_TRUE(f.beamwidthDegrees && f.frontToBackDb && f.sideLobeDb);
  EXPECT_NEAR(*f.beamwidthDegrees, 2 * std::acos(std::sqrt(std::pow(10, -0.3))) * 180 / std::numbers::pi, 0.05);
  EXPECT_NEAR(*f.frontToBackDb, 20, 1e-9);
  EXPECT_NEAR(*f.sideLobeDb, -20, 1e-9);

  // Half a cut (an elevation from 0 to 180 deg): nothing behind the peak, one lobe.
  const PatternCut half{
      "E-plane", {0, 20, 40, 60, 80, 100, 120, 140, 160, 180}, {-30, -20, -8, -1, 0, -2, -12, -40, -25, -35}};
  f = patternFigures(half);
  EXPECT_EQ(f.peakDegrees, 80);
  EXPECT_FALSE(f.frontToBackDb);
  ASSERT_TRUE(f.beamwidthDegrees && f.sideLobeDb);
  EXPECT_NEAR(*f.beamwidthDegrees, (20 + 20 * 2.0 / 7) + (20 + 20 * 1.0 / 10), 1e-9);
  EXPECT_NEAR(*f.sideLobeDb, -25, 1e-9);

  // A ripple on the main lobe is no side lobe.
  f = patternFigures({"",
                      {0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330},
                      {0, -2, -1.5, -25, -15, -30, -18, -30, -15, -25, -1.5, -2}});
  ASSERT_TRUE(f.beamwidthDegrees && f.sideLobeDb);
  EXPECT_NEAR(*f.beamwidthDegrees, 2 * (60 + 30 * 1.5 / 23.5), 1e-9);
  EXPECT_NEAR(*f.sideLobeDb, -15, 1e-9);

  // One lobe all round: no side lobe; a peak that never falls 3 dB: no width.
  f = patternFigures({"", {0, 90, 180, 270}, {0, -1, -2, -1}});
  EXPECT_FALSE(f.sideLobeDb);
  EXPECT_FALSE(f.beamwidthDegrees);
  EXPECT_NEAR(*f.frontToBackDb, 2, 1e-12);
  f = patternFigures({"", {}, {}});
  EXPECT_FALSE(f.beamwidthDegrees || f.frontToBackDb || f.sideLobeDb);
}

TEST(PolarPlotSvg, CutsReadBackAndFiguresAreLabelled) {
  PolarPlot p;
  p.title = "qelvo 144 MHz";
  PatternCut h = tablePattern();
  for (double& g : h.gainDb) g += 17.3;  // dBi
  PatternCut e = h;
  e.name = "E-plane";
  e.gainDb[6] = -50;  // below the range: drawn at the centre
  p.cuts = {e, h};
  const Document d = parsed(polarPlotSvg(p));
  const Element* g = find(d, "g", "polar");
  ASSERT_NE(g, nullptr);
  const double cx = num(*g, "data-cx"), cy = num(*g, "data-cy"), R = num(*g, "data-radius");
  const double top = num(*g, "data-top-db"), range = num(*g, "data-range-db");
  EXPECT_NEAR(top, 17.3, 1e-9);
  EXPECT_EQ(range, 40);
  const auto cuts = all(d, "polyline", "cut");
  ASSERT_EQ(cuts.size(), 2u);
  for (size_t k = 0; k < 2; ++k) {
    const auto pts = points(*cuts[k]);
    ASSERT_EQ(pts.size(), p.cuts[k].degrees.size());
    for (size_t i = 0; i < pts.size(); ++i) {
      const double r = std::hypot(pts[i].first - cx, cy - pts[i].second);
      const double want = std::max(p.cuts[k].gainDb[i], top - range);
      EXPECT_NEAR(top + (r / R - 1) * range, want, 0.0072 * range / R) << k << " " << i;
      if (r > 1) {
        double deg = std::atan2(pts[i].first - cx, cy - pts[i].second) * 180 / std::numbers::pi;
        if (deg < -1e-9) deg += 360;
        EXPECT_NEAR(deg, p.cuts[k].degrees[i], 0.01 / r * 180);
      }
    }
  }
  const auto figures = all(d, "text", "figures");
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[1]->text,
            "H-plane: peak 17.30 dB at 0.0\u00B0, -3 dB width 67.5\u00B0, F/B 18.0 dB, side lobe -15.0 dB");
  EXPECT_NE(figures[0]->text.find("E-plane: "), std::string::npos);
}

TEST(FixedText, RoundsWithoutTheLocale) {
  // A decimal comma in the C library's formatting must change nothing.
  const char* locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"};
  for (const char* l : locales)
    if (std::setlocale(LC_ALL, l)) break;
  struct Case {
    double v;
    int decimals;
    const char* want;
  };
  for (const Case c : {Case{1234.5678, 2, "1234.57"}, Case{-0.001, 2, "0.00"}, Case{-0.006, 2, "-0.01"},
                       Case{0.5, 0, "1"}, Case{-2.5, 0, "-3"}, Case{7, 3, "7.000"}, Case{0.000123, 6, "0.000123"},
                       Case{std::nan(""), 2, "0.00"}, Case{1e20, 2, "9000000000000000"}, Case{12.5, -1, "13"}})
    EXPECT_EQ(fixedText(c.v, c.decimals), c.want) << c.v;
  std::setlocale(LC_ALL, "C");
}

TEST(Svg, SameInputSameBytesAndNothingFetched) {
  std::vector<LadderPoint> rows;
  for (int i = 0; i < 50; ++i) {
    LadderPoint r;
    r.hz = 6.65e6 + i * 14e3;
    r.zin = {2000 - 30.0 * (i - 25), 11.0 * (i - 25)};
    r.vswr = 1 + 0.002 * (i - 25) * (i - 25);
    r.returnLossDb = returnLossDbOf((r.vswr - 1) / (r.vswr + 1));
    r.transducerLossDb = 0.01 * i;
    rows.push_back(r);
  }
  PolarPlot polar;
  polar.cuts = {tablePattern()};
  const std::vector<std::string> docs{
      xyPlotSvg(bandPlot(rows, BandQuantity::Vswr, "pinet VSWR", 7e6, 6.65e6, 7.35e6)),
      xyPlotSvg(bandPlot(rows, BandQuantity::ReturnLoss, "pinet return loss", 7e6)),
      xyPlotSvg(bandPlot(rows, BandQuantity::TransducerLoss, "pinet loss", 7e6)),
      smithChartSvg(bandSmithChart(rows, "pinet input", 2000, 7e6)),
      polarPlotSvg(polar),
  };
  const std::vector<std::string> again{
      xyPlotSvg(bandPlot(rows, BandQuantity::Vswr, "pinet VSWR", 7e6, 6.65e6, 7.35e6)),
      xyPlotSvg(bandPlot(rows, BandQuantity::ReturnLoss, "pinet return loss", 7e6)),
      xyPlotSvg(bandPlot(rows, BandQuantity::TransducerLoss, "pinet loss", 7e6)),
      smithChartSvg(bandSmithChart(rows, "pinet input", 2000, 7e6)),
      polarPlotSvg(polar),
  };
  EXPECT_EQ(docs, again);
  for (const std::string& svg : docs) {
    const Document d = parsed(svg);
    EXPECT_EQ(d.elements[0].attr.at("font-family"), "sans-serif");
    for (const char* fetched : {"href", "<script", "url(", "@import", "<image", "<style", "<foreignObject"})
      EXPECT_EQ(svg.find(fetched), std::string::npos) << fetched;
    EXPECT_LT(svg.size(), 40000u);
  }
  // The band plot marks the design frequency and the band edges, in MHz.
  const Document vswr = parsed(docs[0]);
  const auto markers = all(vswr, "line", "marker");
  ASSERT_EQ(markers.size(), 3u);
  EXPECT_EQ(markers[0]->attr.at("data-x"), "7.00000000000");
  // The Smith chart marks the design frequency's impedance.
  const Document smith = parsed(docs[3]);
  const auto marks = all(smith, "circle", "point");
  ASSERT_EQ(marks.size(), 3u);
  const Element* g = find(smith, "g", "smith");
  const double R = num(*g, "data-radius");
  const Complex zF0 = rows[25].zin / 2000.0, gF0 = (zF0 - 1.0) / (zF0 + 1.0);
  EXPECT_NEAR((num(*marks[1], "cx") - num(*g, "data-cx")) / R, gF0.real(), 0.0051 / R);
}

}  // namespace
}  // namespace analysis
