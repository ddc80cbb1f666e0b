#include "analysis/schematic_svg.hpp"

#include <algorithm>
#include <cmath>

#include "analysis/svg_plot.hpp"

namespace analysis {

namespace {

std::string n(double v) { return fixedText(v, 2); }

// Digits enough for `significant` figures of v, at most nine decimals.
std::string significantText(double v, int significant) {
  if (!std::isfinite(v) || v == 0) return "0";
  const int e = static_cast<int>(std::floor(std::log10(std::fabs(v))));
  return fixedText(v, std::clamp(significant - 1 - e, 0, 9));
}

struct Scaled {
  double value;
  const char* unit;
};

Scaled scaled(SchematicPart::Kind kind, double value) {
  if (kind == SchematicPart::ShuntC || kind == SchematicPart::SeriesC) return {value * 1e12, "pF"};
  if (std::fabs(value) < 1e-6) return {value * 1e9, "nH"};
  return {value * 1e6, "uH"};
}

// The drawing's grid: the top rail, the ground rail, a part's slot.
constexpr double kRailY = 80, kGroundY = 200, kSlot = 100, kLead = 60, kHeight = 236;

std::string line(double x1, double y1, double x2, double y2) {
  return "<line x1=\"" + n(x1) + "\" y1=\"" + n(y1) + "\" x2=\"" + n(x2) + "\" y2=\"" + n(y2) + "\"/>\n";
}

std::string text(double x, double y, const std::string& s, const char* anchor = "middle") {
  return "<text x=\"" + n(x) + "\" y=\"" + n(y) + "\" text-anchor=\"" + anchor +
         "\" stroke=\"none\" fill=\"#000000\">" + xmlEscaped(s) + "</text>\n";
}

std::string dot(double x, double y) {
  return "<circle cx=\"" + n(x) + "\" cy=\"" + n(y) + "\" r=\"2.5\" fill=\"#000000\"/>\n";
}

// Symbols between two points on a horizontal (series) or vertical (shunt)
// line through their centre; the leads reach the points.
std::string capacitor(double x, double y, bool vertical) {
  if (vertical)
    return line(x, kRailY, x, y - 4) + line(x - 12, y - 4, x + 12, y - 4) + line(x - 12, y + 4, x + 12, y + 4) +
           line(x, y + 4, x, kGroundY);
  return line(x - 4, y - 12, x - 4, y + 12) + line(x + 4, y - 12, x + 4, y + 12);
}

std::string inductor(double x, double y, bool vertical) {
  std::string d = vertical ? "M " + n(x) + " " + n(y - 24) : "M " + n(x - 24) + " " + n(y);
  for (int i = 0; i < 4; ++i) d += vertical ? " a 6 6 0 0 1 0 12" : " a 6 6 0 0 1 12 0";
  std::string s = "<path d=\"" + d + "\"/>\n";
  if (vertical) s += line(x, kRailY, x, y - 24) + line(x, y + 24, x, kGroundY);
  return s;
}

std::string resistor(double x, double y, bool vertical) {
  if (vertical)
    return "<rect x=\"" + n(x - 6) + "\" y=\"" + n(y - 18) + "\" width=\"12\" height=\"36\"/>\n" +
           line(x, kRailY, x, y - 18) + line(x, y + 18, x, kGroundY);
  return "<rect x=\"" + n(x - 18) + "\" y=\"" + n(y - 6) + "\" width=\"36\" height=\"12\"/>\n";
}

// A series symbol's half width on the rail, to where its leads begin.
double seriesHalfWidth(SchematicPart::Kind kind) { return kind == SchematicPart::SeriesC ? 4 : 24; }

double networkWidth(const SchematicNetwork& net) {
  // The load's slot is wider: its labels stand to its right.
  return kLead + kSlot + static_cast<double>(net.parts.size()) * kSlot + kSlot + 40;
}

std::string drawNetwork(const SchematicNetwork& net, double ox) {
  const double midY = (kRailY + kGroundY) / 2;
  std::string s = "<g class=\"network\" transform=\"translate(" + n(ox) + " 0)\">\n";
  if (!net.title.empty()) s += text(networkWidth(net) / 2, 40, net.title);
  // The generator, and Rs in series on the rail.
  const double gx = 30;
  s += "<circle cx=\"" + n(gx) + "\" cy=\"" + n(midY) + "\" r=\"14\"/>\n";
  s += "<path d=\"M " + n(gx - 8) + " " + n(midY) + " q 4 -8 8 0 t 8 0\"/>\n";
  s += line(gx, kRailY, gx, midY - 14) + line(gx, midY + 14, gx, kGroundY);
  const double rsX = kLead + kSlot / 2 - 10;
  s += "<g class=\"source\" data-value=\"" + significantText(net.sourceOhms, 12) + "\">\n";
  s +=
      line(gx, kRailY, rsX - 18, kRailY) + resistor(rsX, kRailY, false) + line(rsX + 18, kRailY, kLead + kSlot, kRailY);
  s += text(rsX, kRailY - 28, net.sourceName) + text(rsX, kRailY - 14, resistanceText(net.sourceOhms));
  s += "</g>\n";
  double x = kLead + kSlot;
  for (const SchematicPart& p : net.parts) {
    const bool series = p.kind == SchematicPart::SeriesC || p.kind == SchematicPart::SeriesL;
    const bool isC = p.kind == SchematicPart::SeriesC || p.kind == SchematicPart::ShuntC;
    const Scaled v = scaled(p.kind, p.value);
    const double cx = x + kSlot / 2;
    static constexpr const char* kKinds[] = {"shunt-c", "series-c", "shunt-l", "series-l"};
    s += "<g class=\"part\" data-name=\"" + xmlEscaped(p.name) + "\" data-kind=\"" + kKinds[p.kind] +
         "\" data-value=\"" + significantText(v.value, 12) + "\" data-unit=\"" + v.unit + "\">\n";
    if (series) {
      const double h = seriesHalfWidth(p.kind);
      s += line(x, kRailY, cx - h, kRailY) + line(cx + h, kRailY, x + kSlot, kRailY);
      s += isC ? capacitor(cx, kRailY, false) : inductor(cx, kRailY, false);
      s += text(cx, kRailY - 28, p.name) + text(cx, kRailY - 14, partValueText(p.kind, p.value));
    } else {
      s += line(x, kRailY, x + kSlot, kRailY) + dot(cx, kRailY) + dot(cx, kGroundY);
      s += isC ? capacitor(cx, midY, true) : inductor(cx, midY, true);
      s += text(cx + 16, midY - 4, p.name, "start") + text(cx + 16, midY + 12, partValueText(p.kind, p.value), "start");
    }
    s += "</g>\n";
    x += kSlot;
  }
  // The load across the rails at the end.
  const double lx = x + 30;
  s += "<g class=\"load\" data-value=\"" + significantText(net.loadOhms, 12) + "\">\n";
  s += line(x, kRailY, lx, kRailY) + resistor(lx, midY, true);
  s += text(lx + 12, midY - 4, net.loadName, "start") + text(lx + 12, midY + 12, resistanceText(net.loadOhms), "start");
  s += "</g>\n";
  s += line(gx, kGroundY, lx, kGroundY);
  s += "</g>\n";
  return s;
}

}  // namespace

std::string partValueText(SchematicPart::Kind kind, double value) {
  const Scaled v = scaled(kind, value);
  return significantText(v.value, 4) + " " + v.unit;
}

std::string resistanceText(double ohms) {
  // As entered, mostly: up to six figures, no trailing zeros.
  std::string s = significantText(ohms, 6);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s + " ohm";
}

std::string schematicSvg(const std::string& title, const std::vector<SchematicNetwork>& networks) {
  double width = 0;
  for (const SchematicNetwork& net : networks) width += networkWidth(net) + (width > 0 ? 40 : 0);
  width = std::max(width, 200.0);
  const std::string w = fixedText(width, 0), h = fixedText(kHeight, 0);
  std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " +
       h + "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  s += "<title>" + xmlEscaped(title) + "</title>\n";
  s += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  // A long title is set smaller to stay inside (a character is about 0.56
  // of the font size wide).
  const double fit = (width - 16) / (0.56 * static_cast<double>(std::max<size_t>(title.size(), 1)));
  s += "<text x=\"" + n(width / 2) + "\" y=\"18\" text-anchor=\"middle\" font-size=\"" +
       fixedText(std::clamp(std::floor(fit), 8.0, 14.0), 0) + "\">" + xmlEscaped(title) + "</text>\n";
  s += "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.5\">\n";
  double ox = 0;
  for (const SchematicNetwork& net : networks) {
    s += drawNetwork(net, ox);
    ox += networkWidth(net) + 40;
  }
  s += "</g>\n</svg>\n";
  return s;
}

}  // namespace analysis
