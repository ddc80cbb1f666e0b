#include "cli/plots.hpp"

#include <cmath>
#include <complex>

#include "analysis/svg_plot.hpp"
#include "cli/format.hpp"

namespace cli {

namespace {

const Field* named(const std::vector<Field>& fields, const std::string& name) {
  for (const Field& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// The title names the design by its inputs, as the command line took them.
std::string titleOf(const Report& r, const PlotRequest& request) {
  std::string t = request.title;
  for (const Field& f : r.inputs) {
    if (f.name == request.swept) continue;
    t += " --" + f.name + " " + (f.word.empty() ? number(f) : f.word);
  }
  return t;
}

std::string labelOf(const std::string& name) {
  std::string s = name;
  for (char& c : s)
    if (c == '_') c = ' ';
  return s;
}

// The frequency column of a table and the columns worth plotting by default.
const char* const kFrequencyColumns[] = {"test_f", "f"};
const char* const kDefaultColumns[] = {"vswr", "VSWR", "sim_gain"};

std::string frequencyColumn(const std::vector<Field>& row) {
  for (const char* name : kFrequencyColumns)
    if (named(row, name)) return name;
  return "";
}

// The names of the columns that a plot of `wanted` draws: the column itself,
// or every network's column of that name (vhfamp's in_vswr and out_vswr).
std::vector<std::string> columnsFor(const std::vector<Field>& row, const std::string& wanted) {
  std::vector<std::string> names;
  for (const Field& f : row) {
    const bool prefixed = f.name.size() > wanted.size() && f.name.ends_with("_" + wanted) &&
                          (f.name.starts_with("in_") || f.name.starts_with("out_"));
    if (f.name == wanted || prefixed) names.push_back(f.name);
  }
  return names;
}

std::string tablePlot(const Report& r, const PlotRequest& request, std::string& error) {
  const std::vector<Field>& first = r.table.rows.front();
  const std::string x = frequencyColumn(first);
  if (request.plot == "smith") {
    const std::string prefix = named(first, "zin_r") ? "" : named(first, "in_zin_r") ? "in_" : "-";
    if (prefix == "-") {
      error = "--plot smith: these rows have no input impedance";
      return "";
    }
    analysis::SmithChart chart;
    chart.title = titleOf(r, request);
    const Field* rs = named(r.inputs, "rs");
    if (!rs) rs = named(r.inputs, "ra");
    if (!rs) rs = named(r.inputs, "rul");
    chart.z0 = rs && rs->value > 0 ? rs->value : 50;
    for (const auto& row : r.table.rows) {
      const Field* re = named(row, prefix + "zin_r");
      const Field* im = named(row, prefix + "zin_x");
      const Field* f = named(row, x);
      chart.trace.emplace_back(re->value, im->value);
      if (f && r.designMHz > 0 && std::fabs(f->value - r.designMHz) < 1e-9 * r.designMHz)
        chart.points.push_back({{re->value, im->value}, "F"});
    }
    return analysis::smithChartSvg(chart);
  }
  std::string wanted = request.plot;
  if (wanted.empty()) {
    for (const char* d : kDefaultColumns)
      if (!columnsFor(first, d).empty()) {
        wanted = d;
        break;
      }
  }
  const std::vector<std::string> columns = columnsFor(first, wanted);
  if (columns.empty() || x.empty()) {
    error = "--plot " + clipped(wanted) + ": not a column of these rows";
    return "";
  }
  analysis::XyPlot plot;
  plot.title = titleOf(r, request);
  plot.xLabel = "Frequency";
  plot.xUnit = "MHz";
  plot.yLabel = labelOf(wanted);
  plot.yUnit = named(first, columns.front())->unit;
  for (const std::string& c : columns) {
    analysis::PlotSeries s;
    s.name = labelOf(c);
    for (const auto& row : r.table.rows) {
      const Field* fx = named(row, x);
      const Field* fy = named(row, c);
      if (!fx || !fy || fy->absent) continue;
      s.x.push_back(fx->value);
      s.y.push_back(fy->value);
    }
    plot.series.push_back(std::move(s));
  }
  double top = 0;
  for (const auto& s : plot.series)
    for (double v : s.y) top = std::max(top, v);
  plot.logY = (wanted == "vswr" || wanted == "VSWR") && top > 10;
  if (r.designMHz > 0) plot.markers.push_back({r.designMHz, "F"});
  if (r.bandLowMHz > 0) plot.markers.push_back({r.bandLowMHz, "f1"});
  if (r.bandHighMHz > 0) plot.markers.push_back({r.bandHighMHz, "f2"});
  return analysis::xyPlotSvg(plot);
}

analysis::PatternCut cutOf(const std::string& name, const std::vector<double>& gains) {
  analysis::PatternCut cut;
  cut.name = name;
  // From -180 to 179 degrees, so that the main lobe sits in the middle.
  for (int a = -180; a < 180; ++a) {
    const double g = gains[static_cast<size_t>((a + 360) % 360)];
    if (!std::isfinite(g)) continue;
    cut.degrees.push_back(a);
    cut.gainDb.push_back(g);
  }
  return cut;
}

std::string patternPlot(const Report& r, const PlotRequest& request) {
  analysis::PolarPlot plot;
  plot.title = titleOf(r, request);
  plot.cuts.push_back(cutOf("E-plane (horizontal)", r.patternH));
  plot.cuts.push_back(cutOf("H-plane (vertical)", r.patternV));
  return analysis::polarPlotSvg(plot);
}

std::string sweepPlot(const std::vector<Report>& designs, const PlotRequest& request, std::string& error) {
  const Report* sample = nullptr;
  for (const Report& r : designs)
    if (r.solved) sample = &r;
  if (!sample) {
    error = "no design of the sweep has a result to plot";
    return "";
  }
  std::string wanted = request.plot;
  if (wanted.empty() && !sample->results.empty()) wanted = sample->results.front().name;
  const Field* y0 = named(sample->results, wanted);
  if (!y0) {
    error = "--plot " + clipped(wanted) + ": not a result of this command";
    return "";
  }
  analysis::XyPlot plot;
  plot.title = titleOf(*sample, request);
  const Field* x0 = named(sample->inputs, request.swept);
  plot.xLabel = labelOf(request.swept);
  plot.xUnit = x0 ? x0->unit : "";
  plot.yLabel = labelOf(wanted);
  plot.yUnit = y0->unit;
  analysis::PlotSeries s;
  s.name = labelOf(wanted);
  for (const Report& r : designs) {
    const Field* x = named(r.inputs, request.swept);
    const Field* y = named(r.results, wanted);
    if (!r.solved || !x || !y) continue;
    s.x.push_back(x->value);
    s.y.push_back(y->value);
  }
  plot.series.push_back(std::move(s));
  return analysis::xyPlotSvg(plot);
}

}  // namespace

std::string plotSvg(const std::vector<Report>& designs, const PlotRequest& request, std::string& error) {
  if (!request.swept.empty()) return sweepPlot(designs, request, error);
  if (designs.size() != 1 || !designs.front().solved) {
    error = "--format svg: the design has no result to plot";
    return "";
  }
  const Report& r = designs.front();
  if (!r.table.rows.empty() && !frequencyColumn(r.table.rows.front()).empty()) return tablePlot(r, request, error);
  if (!r.patternH.empty() && !r.patternV.empty()) {
    if (!request.plot.empty()) {
      error = "--plot: a simulated antenna is drawn as its patterns; --band gives its figures over frequency";
      return "";
    }
    return patternPlot(r, request);
  }
  error = "--format svg: nothing to plot here; give --band (the networks), --simulate (qelvo), a sweep";
  return "";
}

}  // namespace cli
