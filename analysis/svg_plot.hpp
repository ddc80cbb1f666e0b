// Small self-contained SVG plots: an XY plot of series against frequency, a
// Smith chart with an impedance trace, a polar antenna pattern. The same
// input gives the same bytes on every machine: numbers are written without
// the locale at a fixed precision, nothing is fetched, the font is generic.
//
// The plotted points can be read back. Each plot area is a <g> whose data-*
// attributes give its mapping; each series is one <polyline> of pixel points
// with two decimals, in data order:
//   XY:    data-px0 data-px1 (pixels of data-x0, data-x1), data-py0 data-py1
//          (pixels of data-y0, data-y1; with data-log="1" the y values are
//          log10 of the data).
//   Smith: data-cx data-cy data-radius (the unit circle) data-z0; a point
//          (px, py) is gamma = ((px - cx) + j (cy - py)) / radius.
//   Polar: data-cx data-cy data-radius data-top-db data-range-db; angle 0 is
//          up and grows clockwise, the radius is radius * (1 + (dB - top) /
//          range), clipped at the centre.
#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ladder.hpp"

namespace analysis {

struct PlotSeries {
  std::string name;
  std::vector<double> x, y;  // the same length; non-finite points are left out
};

// A vertical line across the plot at x, labelled at its top ("F0", "band").
struct PlotMarker {
  double x = 0;
  std::string label;
};

struct XyPlot {
  std::string title;
  std::string xLabel, xUnit;  // "Frequency", "MHz"
  std::string yLabel, yUnit;  // "VSWR", "" (no unit)
  std::vector<PlotSeries> series;
  std::vector<PlotMarker> markers;
  bool logY = false;
  // The y range; otherwise from the data (and, on a log axis, its positive
  // values). Points beyond it are drawn on its edge.
  std::optional<double> yMin, yMax;
};

std::string xyPlotSvg(const XyPlot& plot);

struct SmithPoint {
  Complex z;  // ohms
  std::string label;
};

struct SmithChart {
  std::string title;
  double z0 = 50;              // the chart's normalising resistance
  std::vector<Complex> trace;  // ohms, in band order
  std::vector<SmithPoint> points;
};

std::string smithChartSvg(const SmithChart& chart);

// One cut of a radiation pattern: gains (dBi or dB) at angles in degrees,
// ascending; a cut all round repeats its first angle plus 360 at the end or
// simply ends short of it.
struct PatternCut {
  std::string name;  // "E-plane", "H-plane"
  std::vector<double> degrees, gainDb;
};

// Figures of a cut, relative to its strongest sample: the -3 dB width
// (interpolated in dB), front to back (the peak over the gain 180 degrees
// from it, interpolated; absent when the cut does not reach there), and the
// highest lobe outside the main lobe (dB below the peak; absent when there
// is none). The main lobe runs from the peak past its -3 dB points down to
// the first minimum on each side.
struct PatternFigures {
  double peakDegrees = 0;
  double peakDb = 0;
  std::optional<double> beamwidthDegrees;
  std::optional<double> frontToBackDb;
  std::optional<double> sideLobeDb;
};
PatternFigures patternFigures(const PatternCut& cut);

struct PolarPlot {
  std::string title;
  std::vector<PatternCut> cuts;
  double rangeDb = 40;  // the centre is this far below the strongest gain
  double ringStepDb = 10;
};

std::string polarPlotSvg(const PolarPlot& plot);

// The band plots of a ladder: VSWR (log y when it rises above 10), return
// loss or transducer loss against frequency in MHz, with the design frequency
// and the band edges marked (a marker at 0 Hz is left out).
enum class BandQuantity { Vswr, ReturnLoss, TransducerLoss };
XyPlot bandPlot(const std::vector<LadderPoint>& rows, BandQuantity quantity, const std::string& title, double designHz,
                double bandLowHz = 0, double bandHighHz = 0);
// The band's input impedance on a chart normalised to the source resistance,
// with the design frequency's point marked.
SmithChart bandSmithChart(const std::vector<LadderPoint>& rows, const std::string& title, double z0, double designHz);

// Text for an SVG document's text and attributes: the markup characters as
// entities, control characters (but tab and newline) left out.
std::string xmlEscaped(const std::string& text);

// A number with `decimals` places, without the locale ("-0.00" is "0.00").
std::string fixedText(double v, int decimals);

}  // namespace analysis
