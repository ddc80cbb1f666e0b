#include "cli/export/simulate.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "cli/export/run_tool.hpp"

namespace rfexport {

namespace {

// NEC gives gains over the isotropic radiator; a half-wave dipole has 2.15 dBi.
constexpr double kDipoleGainDbi = 2.15;

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

std::optional<double> number(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// The line that says what went wrong, for a one-line message: the first that
// speaks of an error, else the first that is not blank (or, with onlyErrors,
// the fallback: the reader's own account of output that ran to its end).
std::string firstLine(const std::string& text, const std::string& fallback, bool onlyErrors = false) {
  std::string first;
  for (const auto& l : lines(text)) {
    if (words(l).empty()) continue;
    std::string lower = l;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string trimmed = l.substr(l.find_first_not_of(" \t"));
    if (lower.find("error") != std::string::npos) return trimmed.substr(0, 160);
    if (first.empty()) first = trimmed.substr(0, 160);
  }
  return first.empty() || onlyErrors ? fallback : first;
}

struct Sample {
  double theta, phi, gain;
};

// The -3 dB width of the lobe around the cut's strongest sample: walks out to
// each side to the first sample 3 dB down and interpolates in dB. A cut all
// round (the last sample repeats the first) is walked circularly.
std::optional<double> beamWidth(const std::vector<double>& angle, const std::vector<double>& gain, bool circular) {
  const size_t n = circular ? angle.size() - 1 : angle.size();
  if (n < 3) return std::nullopt;
  size_t peak = 0;
  for (size_t i = 1; i < n; ++i)
    if (gain[i] > gain[peak]) peak = i;
  const double level = gain[peak] - 3;
  const double step = angle[1] - angle[0];
  auto edge = [&](int dir) -> std::optional<double> {
    double offset = 0;
    size_t i = peak;
    for (size_t k = 0; k < n; ++k) {
      long next = static_cast<long>(i) + dir;
      if (circular) next = (next + static_cast<long>(n)) % static_cast<long>(n);
      if (next < 0 || next >= static_cast<long>(n)) return std::nullopt;
      const size_t j = static_cast<size_t>(next);
      if (gain[j] < level) return offset + step * (gain[i] - level) / (gain[i] - gain[j]);
      offset += step;
      i = j;
    }
    return std::nullopt;
  };
  auto a = edge(-1), b = edge(+1);
  if (!a || !b) return std::nullopt;
  return *a + *b;
}

// The strongest sample outside the lobe around the cut's strongest one, the
// lobe running down to the first minimum on each side (the first sample
// repeats the last in a cut all round, as beamWidth takes it).
std::pair<double, double> peakAndStrongestOther(const std::vector<double>& gain, bool circular) {
  const long n = static_cast<long>(circular ? gain.size() - 1 : gain.size());
  auto at = [&](long i) { return gain[static_cast<size_t>(circular ? ((i % n) + n) % n : i)]; };
  long peak = 0;
  for (long i = 1; i < n; ++i)
    if (at(i) > at(peak)) peak = i;
  long right = peak, left = peak;
  while (right - peak < n && (circular || right + 1 < n) && at(right + 1) <= at(right)) ++right;
  while (peak - left < n && (circular || left > 0) && at(left - 1) <= at(left)) --left;
  double other = std::min(at(left), at(right));
  if (circular) {
    for (long i = right; i <= left + n; ++i) other = std::max(other, at(i));
  } else {
    for (long i = 0; i <= left; ++i) other = std::max(other, at(i));
    for (long i = right; i < n; ++i) other = std::max(other, at(i));
  }
  return {at(peak), other};
}

std::string timeMessage(const std::string& tool, const SimOptions& options) {
  std::ostringstream seconds;
  seconds << options.timeoutSeconds;
  return tool + " did not finish within " + seconds.str() + " s";
}

std::string missingMessage(const std::string& tool) {
  return tool + " is not installed (not found on PATH): install the Debian package " + tool;
}

}  // namespace

double vswr(std::complex<double> z, double referenceOhms) {
  const double rho = std::abs((z - referenceOhms) / (z + referenceOhms));
  if (!std::isfinite(rho) || rho >= 1 - 1e-15) return 1e15;
  return (1 + rho) / (1 - rho);
}

std::vector<size_t> necCutSizes(const std::string& deck) {
  std::vector<size_t> sizes;
  for (const auto& l : lines(deck)) {
    const auto w = words(l);
    if (w.size() < 4 || w[0] != "RP") continue;
    const auto nth = number(w[2]), nph = number(w[3]);
    if (nth && nph && *nth >= 0 && *nph >= 0) sizes.push_back(static_cast<size_t>(*nth) * static_cast<size_t>(*nph));
  }
  return sizes;
}

bool readNecOutput(const std::string& output, NecFigures& f, std::string& error, const std::vector<size_t>& cutSizes) {
  const auto outputLines = lines(output);
  bool haveFeed = false;
  std::vector<std::vector<Sample>> cuts;
  for (size_t i = 0; i < outputLines.size(); ++i) {
    if (!haveFeed && outputLines[i].find("ANTENNA INPUT PARAMETERS") != std::string::npos) {
      for (size_t j = i + 1; j < outputLines.size() && j < i + 6; ++j) {
        auto w = words(outputLines[j]);
        if (w.size() < 8 || !number(w[0])) continue;
        auto re = number(w[6]), im = number(w[7]);
        if (re && im) {
          f.feed = {*re, *im};
          haveFeed = true;
        }
        break;
      }
    }
    if (outputLines[i].find("RADIATION PATTERNS") != std::string::npos) {
      std::vector<Sample> cut;
      size_t j = i + 1;
      while (j < outputLines.size() && outputLines[j].find("DEGREES") == std::string::npos) ++j;
      for (++j; j < outputLines.size(); ++j) {
        auto w = words(outputLines[j]);
        if (w.size() < 5) break;
        auto th = number(w[0]), ph = number(w[1]), total = number(w[4]);
        if (!th || !ph || !total) break;
        cut.push_back({*th, *ph, *total});
      }
      cuts.push_back(std::move(cut));
      i = j;
    }
  }
  if (!haveFeed) {
    error = "nec2c gave no input impedance";
    return false;
  }
  if (!cutSizes.empty()) {
    // An output cut short (a full disk, a killed run) ends inside a pattern.
    bool whole = cuts.size() == cutSizes.size();
    for (size_t k = 0; whole && k < cuts.size(); ++k) whole = cuts[k].size() == cutSizes[k];
    if (!whole) {
      error = "nec2c's output ends before its radiation patterns are complete";
      return false;
    }
  }
  const std::vector<Sample>* horizontal = nullptr;
  const std::vector<Sample>* vertical = nullptr;
  for (const auto& c : cuts) {
    if (c.size() < 3) continue;
    if (c[0].theta == c[1].theta) horizontal = &c;
    if (c[0].phi == c[1].phi) vertical = &c;
  }
  if (!horizontal || !vertical) {
    error = "nec2c gave no pattern of both planes";
    return false;
  }
  std::vector<double> angle, gain;
  std::optional<double> forward, back;
  for (const auto& s : *horizontal) {
    angle.push_back(s.phi);
    gain.push_back(s.gain);
    if (s.phi == 0) forward = s.gain;
    if (s.phi == 180) back = s.gain;
  }
  const bool round = std::fabs(horizontal->back().phi - horizontal->front().phi - 360) < 1e-9;
  auto h = beamWidth(angle, gain, round);
  const auto [peakH, otherH] = peakAndStrongestOther(gain, round);
  angle.clear();
  gain.clear();
  for (const auto& s : *vertical) {
    angle.push_back(s.theta);
    gain.push_back(s.gain);
  }
  auto v = beamWidth(angle, gain, false);
  const auto [peakV, otherV] = peakAndStrongestOther(gain, false);
  if (!forward || !back || !h || !v) {
    error = "nec2c's patterns have no forward and back direction or no -3 dB points";
    return false;
  }
  f.gainDbi = *forward;
  f.gainDbd = *forward - kDipoleGainDbi;
  f.frontToBackDb = *forward - *back;
  f.beamH = *h;
  f.beamV = *v;
  f.vswr50 = vswr(f.feed, 50);
  f.referenceOhms = 50;
  f.vswr = f.vswr50;
  f.sideLobeDb = std::max(peakH, peakV) - std::max(otherH, otherV);
  // The cuts a degree apart, as the built-in solver gives its patterns.
  f.patternH.assign(360, std::numeric_limits<double>::quiet_NaN());
  f.patternV.assign(360, std::numeric_limits<double>::quiet_NaN());
  for (const auto& s : *horizontal) {
    const double a = std::fmod(s.phi + 360.0, 360.0);
    if (std::fabs(a - std::round(a)) < 1e-9 && std::round(a) < 360)
      f.patternH[static_cast<size_t>(std::round(a))] = s.gain;
  }
  for (const auto& s : *vertical) {
    const double a = std::fmod(90.0 - s.theta + 360.0, 360.0);  // theta from the zenith
    if (std::fabs(a - std::round(a)) < 1e-9 && std::round(a) < 360)
      f.patternV[static_cast<size_t>(std::round(a))] = s.gain;
  }
  return true;
}

bool readSpiceOutput(const std::string& output, SpiceFigures& f, std::string& error, const std::string& prefix) {
  std::map<std::string, double> value, at;
  for (const auto& line : lines(output)) {
    auto w = words(line);
    if (w.size() >= 3 && w[1] == "=") {
      if (auto v = number(w[2])) value[w[0]] = *v;
      if (w.size() >= 5 && w[3] == "at=")
        if (auto a = number(w[4])) at[w[0]] = *a;
    }
  }
  for (const char* key : {"zin_re_at_f", "zin_im_at_f", "vswr_at_f", "vswr_worst"})
    if (!value.count(prefix + key)) {
      error = "ngspice gave no " + prefix + key;
      return false;
    }
  f.inputAtF = {value[prefix + "zin_re_at_f"], value[prefix + "zin_im_at_f"]};
  f.vswrAtF = value[prefix + "vswr_at_f"];
  f.worstVswr = value[prefix + "vswr_worst"];
  f.worstHz = at.count(prefix + "vswr_band") ? at[prefix + "vswr_band"] : 0;
  return true;
}

namespace {

// Finds and runs a simulator; false, with the status and message set, when it
// is missing or did not run to its end.
bool runSimulator(const std::string& name, const std::vector<std::string>& args,
                  const std::vector<std::pair<std::string, std::string>>& files, const std::string& outputFile,
                  const SimOptions& options, SimStatus& status, std::string& message, ToolRun& run) {
  const std::string tool = findOnPath(name);
  if (tool.empty()) {
    status = SimStatus::Missing;
    message = missingMessage(name);
    return false;
  }
  run = runTool(tool, args, files, outputFile, options.timeoutSeconds);
  status = SimStatus::Failed;
  if (!run.started) {
    message = run.failure;
    return false;
  }
  if (run.timedOut) {
    message = timeMessage(name, options);
    return false;
  }
  if (run.outputTooLarge) {
    message = name + " failed: " + run.failure;
    return false;
  }
  // Figures printed before a crash or an error exit are not to be trusted.
  if (run.signal != 0) {
    message = name + " failed: stopped by signal " + std::to_string(run.signal);
    return false;
  }
  if (run.exitStatus != 0) {
    message =
        name + " failed: " + firstLine(run.errorOutput + run.output, "exit status " + std::to_string(run.exitStatus));
    return false;
  }
  return true;
}

// The time limit holds to the end of the reading too.
bool outOfTime(std::chrono::steady_clock::time_point start, const SimOptions& options) {
  return std::chrono::steady_clock::now() - start > std::chrono::duration<double>(options.timeoutSeconds);
}

}  // namespace

NecSimulation simulateNec(const std::string& deck, const SimOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  NecSimulation sim;
  ToolRun run;
  if (!runSimulator("nec2c", {"-i", "{dir}/antenna.nec", "-o", "{dir}/antenna.out"}, {{"antenna.nec", deck}},
                    "antenna.out", options, sim.status, sim.message, run)) {
    sim.timedOut = run.timedOut;
    return sim;
  }
  std::string error;
  if (!readNecOutput(run.output, sim.figures, error, necCutSizes(deck))) {
    sim.message = "nec2c failed: " + firstLine(run.errorOutput + run.output, error, true);
    return sim;
  }
  if (outOfTime(start, options)) {
    sim.timedOut = true;
    sim.message = timeMessage("nec2c", options);
    return sim;
  }
  sim.status = SimStatus::Ok;
  return sim;
}

SpiceSimulations simulateSpice(const std::string& netlist, const std::vector<std::string>& prefixes,
                               const SimOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  SpiceSimulations sim;
  ToolRun run;
  if (!runSimulator("ngspice", {"-b", "{dir}/network.cir"}, {{"network.cir", netlist}}, "", options, sim.status,
                    sim.message, run)) {
    sim.timedOut = run.timedOut;
    return sim;
  }
  for (const std::string& prefix : prefixes) {
    SpiceFigures f;
    std::string error;
    if (!readSpiceOutput(run.output, f, error, prefix)) {
      sim.message = "ngspice failed: " + firstLine(run.errorOutput, error);
      sim.figures.clear();
      return sim;
    }
    sim.figures.push_back(f);
  }
  if (outOfTime(start, options)) {
    sim.timedOut = true;
    sim.message = timeMessage("ngspice", options);
    sim.figures.clear();
    return sim;
  }
  sim.status = SimStatus::Ok;
  return sim;
}

SpiceSimulation simulateSpice(const std::string& netlist, const SimOptions& options) {
  const SpiceSimulations all = simulateSpice(netlist, {""}, options);
  SpiceSimulation sim;
  sim.status = all.status;
  sim.timedOut = all.timedOut;
  sim.message = all.message;
  if (!all.figures.empty()) sim.figures = all.figures.front();
  return sim;
}

}  // namespace rfexport
