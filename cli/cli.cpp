#include "cli/cli.hpp"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "cli/band.hpp"
#include "cli/builder.hpp"
#include "cli/command.hpp"
#include "cli/exports.hpp"
#include "cli/format.hpp"
#include "cli/option_tables.hpp"
#include "cli/plots.hpp"
#include "cli/schematic.hpp"
#include "numeric/runtime_error.hpp"
#include "programs/registry.hpp"

#ifndef RFCALC_VERSION
#define RFCALC_VERSION "unknown"
#endif

namespace cli {

namespace {

using Given = std::map<std::string, std::string>;

struct Usage {
  std::string message;
};

// Standard output, or an --output file, could not be written (errno of the
// failed write, or 0; `said`: the message is out already).
struct OutputFailed {
  int error;
  bool said = false;
};

// The bounds on a batch: what one line and one cell may hold.
constexpr size_t kMaxLine = 64 * 1024;
constexpr size_t kMaxCell = 4 * 1024;

// A row bound as written: 10000000 rather than 1e+07.
std::string rowCount(double rows) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.0f", rows);
  return buf;
}

std::string_view summary(const ProgramSpec& p) { return programs::find(p.name)->summary; }

const Command* findCommand(const ProgramSpec& p, std::string_view name) {
  for (const Command& c : p.commands)
    if (c.name == name) return &c;
  return nullptr;
}

std::string commandNames(const ProgramSpec& p) {
  std::string s;
  for (const Command& c : p.commands) s += (s.empty() ? "" : "|") + std::string(c.name);
  return s;
}

const OptionSpec* findOption(const Command& c, std::string_view name) {
  for (const OptionSpec& o : c.options)
    if (o.name == name) return &o;
  return nullptr;
}

std::string metavar(const OptionSpec& o) {
  if (o.range.find('|') != std::string_view::npos) return std::string(o.range);
  std::string_view u = unitName(o.unit);
  if (u.empty()) return "N";
  return std::string(u);
}

const Command& firstCommand(const ProgramSpec& p) { return p.commands.front(); }

void printCommandHelp(std::ostream& out, const ProgramSpec& p, const Command& c) {
  out << "rfcalc " << p.name << (c.name.empty() ? "" : " ") << c.name << ": " << c.summary << "\n\nOptions:\n";
  for (const OptionSpec& o : c.options) {
    std::string left = "  --" + std::string(o.name) + " " + metavar(o);
    if (left.size() < 24)
      left.resize(24, ' ');
    else
      left += "  ";
    out << left << o.help;
    if (o.range.find('|') == std::string_view::npos) out << "; " << o.range;
    if (o.def.empty())
      out << "; required";
    else if (o.def[0] == '(')
      out << ' ' << o.def;  // one of two options, "(or --inductance)"
    else
      out << "; default " << o.def;
    out << '\n';
  }
  auto list = [&](const char* title, const std::vector<ResultSpec>& items) {
    out << title;
    for (const ResultSpec& r : items) out << ' ' << r.name << (r.unit.empty() ? "" : " (" + std::string(r.unit) + ")");
    out << '\n';
  };
  out << '\n';
  list("Results:", c.results);
  if (!c.table.empty()) list("Rows:", c.table);
  if (!c.notes.empty()) out << c.notes << '\n';
}

void printProgramHelp(std::ostream& out, const ProgramSpec& p, const Command* only) {
  if (only) {
    printCommandHelp(out, p, *only);
  } else {
    if (p.commands.size() > 1) {
      out << "rfcalc " << p.name << ": " << summary(p) << "\n\n";
      out << "Usage: rfcalc " << p.name << (p.firstIsDefault ? " [" : " ") << commandNames(p)
          << (p.firstIsDefault ? "]" : "") << " --option VALUE ...\n";
      if (p.firstIsDefault) out << "Without a command: " << p.commands.front().name << ".\n";
      out << '\n';
    }
    for (size_t i = 0; i < p.commands.size(); ++i) {
      if (i) out << '\n';
      printCommandHelp(out, p, p.commands[i]);
    }
  }
  out << "\nValues take SI prefixes (2k, 4.7p, 1.5u) and their unit (12MHz, 100pF, 20mm);\n"
         "a bare number is in the unit shown. Without options, rfcalc "
      << p.name << " starts the full-screen program.\n"
      << "Common options: --format text|json|csv|screen|nec|spice, --batch FILE, --sweep OPTION=START:STOP:STEP,\n"
         "--simulate, --max-rows N"
      << (firstCommand(p).exportFormat == "spice"
              ? ";\nfor building the network: --power W, --series E12 [--pairs], --tolerance PCT, --load FILE.s1p,\n"
                "--format s1p|s2p"
              : "")
      << ". See rfcalc(1).\n\nExample: " << p.example << '\n';
}

Format parseFormat(const std::string& f, const Command& c, std::string_view program) {
  if (f == "text") return Format::Text;
  if (f == "json") return Format::Json;
  if (f == "csv") return Format::Csv;
  if (f == "screen") return Format::Screen;
  if (f == "svg") return Format::Svg;
  if (f == "schematic-svg") return Format::SchematicSvg;
  if (f == "s1p" || f == "s2p") {
    if (c.exportFormat != "spice")
      throw Usage{"--format " + f + ": rfcalc " + std::string(program) + " has no network for a Touchstone file"};
    return f == "s1p" ? Format::S1p : Format::S2p;
  }
  if (f == "nec" || f == "spice") {
    if (c.exportFormat != f)
      throw Usage{"--format " + f + ": rfcalc " + std::string(program) + " has " +
                  (c.exportFormat.empty() ? std::string("no export") : "--format " + std::string(c.exportFormat))};
    return f == "nec" ? Format::Nec : Format::Spice;
  }
  throw Usage{"--format " + clipped(f) +
              ": unknown format; allowed: text, json, csv, screen, svg, schematic-svg, nec, spice, s1p, s2p"};
}

// What the common options ask of every design of the command.
struct RunOptions {
  Format format = Format::Text;
  bool simulate = false;
  bool english = false;
  double maxRows = 0;
  ExportRequest request;     // the export's simulation, solver, band and line
  std::optional<Band> band;  // a network's band analysis
  std::optional<std::string> outputDir;
  BuildRequest build;        // ratings, standard parts, tolerances, a measured load
  double touchstoneZ0 = 50;  // --format s1p|s2p's reference
};

// A made design's networks as built, by the prefixes of their figures; one
// that cannot be built makes the design no result, with its reason.
std::vector<std::pair<std::string, rfexport::Network>> builtNetworks(Report& r) {
  std::vector<std::pair<std::string, rfexport::Network>> networks;
  for (const auto& [prefix, n] : r.networks()) {
    if (!n.ok) {
      r.solved = false;
      r.failure = n.error;
      break;
    }
    networks.emplace_back(prefix, n.network);
  }
  return networks;
}

// The networks of a program's designs, by the prefixes of their figures.
std::vector<std::string> networkPrefixesOf(std::string_view program) {
  if (program == "vhfamp") return {"in_", "out_"};
  return {""};
}

// The columns of a command's designs; with --simulate its figures too, so
// that every row has them, empty where a design has none. A band's rows take
// the place of the command's own table.
Columns columnsOf(std::string_view program, const Command& c, const RunOptions& o) {
  Columns cols;
  for (const OptionSpec& opt : c.options) cols.inputs.push_back(result(opt.name, unitName(opt.unit), 0, Digits::Whole));
  for (const ResultSpec& r : c.results) cols.results.push_back(result(r.name, r.unit, 0, Digits::Whole));
  for (const Field& f : builderColumns(program, c, o.build, o.band.has_value())) cols.results.push_back(f);
  const bool antennaBand = o.simulate && o.request.band && c.exportFormat == "nec";
  if (o.simulate && !antennaBand)
    for (const Field& f : simulatedColumns(program, c.exportFormat, o.request.z0)) cols.results.push_back(f);
  if (antennaBand) {
    cols.table = necBandColumns(o.request.z0);
  } else if (o.band) {
    cols.table = bandColumns(networkPrefixesOf(program), o.band->qu > 0);
    for (const Field& f : builderBandColumns(program, o.build)) cols.table.push_back(f);
  } else {
    for (const ResultSpec& r : c.table) cols.table.push_back(result(r.name, r.unit, 0, Digits::Whole));
  }
  return cols;
}

// One line of a batch, without its newline; false at the end of the input.
// A line longer than kMaxLine is not read into memory.
enum class LineRead { Line, End, TooLong };
LineRead readLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) return any ? LineRead::Line : LineRead::End;
    any = true;
    if (c == '\n') return LineRead::Line;
    if (line.size() >= kMaxLine) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// The separator of a header line: ';' where spreadsheets of many locales
// write it (and a decimal comma), else ','.
char separatorOf(const std::string& header) {
  size_t commas = 0, semicolons = 0;
  bool quoted = false;
  for (char c : header) {
    if (c == '"')
      quoted = !quoted;
    else if (!quoted && c == ',')
      ++commas;
    else if (!quoted && c == ';')
      ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

// One CSV record; quotes may hold separators and doubled quotes. False when
// a cell is longer than kMaxCell or there are more than maxCells cells.
bool splitCsv(const std::string& line, char separator, size_t maxCells, std::vector<std::string>& cells,
              std::string& why) {
  cells.assign(1, std::string());
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cells.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      if (cells.size() >= maxCells) {
        why = "more cells than the header names";
        return false;
      }
      cells.emplace_back();
    } else if (c != '\r') {
      cells.back() += c;
    }
    if (cells.back().size() > kMaxCell) {
      why = "cell " + std::to_string(cells.size()) + " is longer than " + std::to_string(kMaxCell) + " bytes";
      return false;
    }
  }
  for (std::string& s : cells) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    if (separator == ';')
      for (char& ch : s)
        if (ch == ',') ch = '.';
  }
  return true;
}

// --sweep OPTION=START:STOP:STEP: the values, as bare numbers in the option's unit.
struct Sweep {
  std::string option;
  double start = 0, step = 0;
  double count = 0;
  std::string value(long k) const {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", start + static_cast<double>(k) * step);
    return buf;
  }
};

Sweep sweepOf(const Command& c, const std::string& request) {
  const size_t eq = request.find('=');
  const std::string name = request.substr(0, eq);
  const OptionSpec* o = findOption(c, name.rfind("--", 0) == 0 ? name.substr(2) : name);
  const std::string shownRequest = clipped(request);
  if (eq == std::string::npos || !o)
    throw Usage{"--sweep " + shownRequest + ": expected OPTION=START:STOP:STEP with an option of this command"};
  if (o->range.find('|') != std::string_view::npos)
    throw Usage{"--sweep " + shownRequest + ": --" + std::string(o->name) + " is a choice, not a number"};
  std::vector<double> v;
  std::string rest = request.substr(eq + 1);
  for (int i = 0; i < 3; ++i) {
    size_t colon = rest.find(':');
    std::string part = rest.substr(0, colon);
    QuantityText q = parseQuantity(part, o->unit);
    if (!q.error.empty() || (i < 2) == (colon == std::string::npos))
      throw Usage{"--sweep " + shownRequest + ": expected OPTION=START:STOP:STEP" +
                  (q.error.empty() ? "" : " (" + clipped(part) + ": " + q.error + ")")};
    v.push_back(std::strtod(q.text.c_str(), nullptr));
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
  }
  const double start = v[0], stop = v[1], step = v[2];
  if (!std::isfinite(start) || !std::isfinite(stop) || !std::isfinite(step) || step == 0 || (stop - start) / step < 0)
    throw Usage{"--sweep " + shownRequest + ": the step must be non-zero and lead from START to STOP"};
  return {std::string(o->name), start, step, std::floor((stop - start) / step + 1e-9) + 1};
}

// A design whose arithmetic left the finite numbers has no result to show.
bool finite(const Report& r) {
  for (const Field& f : r.results)
    if (!std::isfinite(f.value)) return false;
  for (const auto& row : r.table.rows)
    for (const Field& f : row)
      if (!f.absent && !std::isfinite(f.value)) return false;
  return true;
}

// The worst of two exit statuses: a refused input, a failed simulation, a
// design without a solution, success.
int worse(int a, int b) {
  auto rank = [](int s) { return s == 2 ? 3 : s == kExitSimulation ? 2 : s; };
  return rank(b) > rank(a) ? b : a;
}

// Writes a message line; text from outside in it is shown escaped.
void say(std::ostream& err, const std::string& line) { err << shown(line) << '\n'; }

class Runner {
 public:
  Runner(const ProgramSpec& p, const Command& c, const RunOptions& o, std::ostream& out, std::ostream& err)
      : program_(p),
        command_(c),
        options_(o),
        format_(o.format),
        simulate_(o.simulate),
        english_(o.english),
        maxRows_(o.maxRows),
        writer_(out, o.format, columnsOf(p.name, c, o)),
        out_(out),
        err_(err) {}

  // One design; `where` prefixes its messages (a batch file's line).
  void design(const Given& given, const std::string& where) {
    const std::string who = where + "rfcalc " + std::string(program_.name) + ": ";
    // Every required option missing at once, not one per attempt.
    bool missing = false;
    for (const OptionSpec& o : command_.options) {
      if (!o.def.empty() || given.count(std::string(o.name))) continue;
      say(err_,
          who + "--" + std::string(o.name) + ": required (" + std::string(o.help) + ", " + std::string(o.range) + ")");
      missing = true;
    }
    if (missing) {
      status_ = worse(status_, 2);
      return;
    }
    Report r;
    r.program = program_.name;
    r.command = command_.name;
    r.wantScreen = format_ == Format::Screen;
    r.screenInEnglish = english_;
    Inputs in(command_, given, r);
    try {
      command_.run(in, r);
    } catch (const InputError& e) {
      say(err_, who + e.option + (e.value.empty() ? "" : " " + clipped(e.value)) + ": " + e.message);
      status_ = worse(status_, 2);
      return;
    } catch (const numeric::RuntimeError&) {
      // A step beyond the number range: the program's arithmetic stops here.
      r.solved = false;
      r.failure = "the values lead out of the number range";
      r.results.clear();
      r.table.rows.clear();
      r.screen.clear();
    }
    if (r.solved && !finite(r)) {
      r.solved = false;
      r.failure = "the values lead out of the number range";
      r.screen = {"VALUES OUT OF RANGE - NO RESULT"};
      r.table.rows.clear();
    }
    if (r.solved && options_.band && r.networks) {
      // The made design as built, over the band: its rows replace any table.
      const auto networks = builtNetworks(r);
      r.table.rows.clear();
      if (r.solved) {
        addBand(r, *options_.band, networks);
        if (options_.build.load)
          applyMeasuredLoad(r, *options_.band, networks, measuredLoadPrefix(program_.name), *options_.build.load);
      }
    }
    if (r.solved && r.networks && (options_.build.any() || touchstone())) {
      const auto networks = builtNetworks(r);
      std::string why;
      if (r.solved && !addBuilderFigures(r, program_.name, options_.build, options_.band, networks, why)) {
        r.solved = false;
        r.failure = why;
      }
      if (r.solved && touchstone()) {
        count(1, where);
        writeTouchstone(networks);
        return;
      }
    }
    if (touchstone()) {
      // Nothing to write: why, as the other formats would say it.
      r.solved = false;
      status_ = worse(status_, 1);
      say(err_, who + "no solution: " + r.failure);
      return;
    }
    if (!r.solved) {
      status_ = worse(status_, 1);
      r.results.clear();
    }
    count(rowsOf(r), where);
    const bool exporting = format_ == Format::Nec || format_ == Format::Spice;
    if (r.solved && r.exporter && (exporting || simulate_)) {
      const bool simulating = simulate_ && !simulationsStopped_;
      ExportRequest request = options_.request;
      request.simulate = simulating;
      Export e = r.exporter(request);
      if (!e.ok) {
        r.solved = false;
        r.failure = e.error;
        r.results.clear();
        status_ = worse(status_, 1);
      } else {
        if (exporting) {
          ++exported_;
          if (options_.outputDir) {
            writeFile(e.text);
          } else {
            errno = 0;
            out_ << e.text;
            check();
          }
        }
        if (!e.simulatedRows.empty()) r.table.rows = e.simulatedRows;
        r.patternH = e.patternH;
        r.patternV = e.patternV;
        if (simulate_ && !simulating) {
          e.simulationFailed = true;
          e.message = "not simulated: an earlier simulation ran out of time";
        }
      }
      if (e.simulationFailed) status_ = worse(status_, kExitSimulation);
      // One run's time limit is spent at most once per command, not once per row.
      if (e.timedOut) simulationsStopped_ = true;
      if (!e.message.empty()) say(err_, who + e.message);
      r.results.insert(r.results.end(), e.simulated.begin(), e.simulated.end());
      // The screen has no place for them: they follow its lines.
      for (const Field& f : e.simulated)
        r.screen.push_back(f.name + " = " + number(f) + (f.unit.empty() ? "" : " " + f.unit));
    }
    errno = 0;
    if (exporting) {
      // Nothing to export: say why, as the other formats would.
      if (!r.solved) say(err_, who + "no solution: " + r.failure);
      if (!simulate_) return;
      // With --simulate the figures follow the deck as text.
      RunOptions text = options_;
      text.simulate = false;
      Writer(out_, Format::Text, columnsOf(program_.name, command_, text)).write(r);
      check();
      return;
    }
    if (format_ == Format::Svg || format_ == Format::SchematicSvg) {
      // Drawn once every design is made.
      plotted_.push_back(std::move(r));
      return;
    }
    writer_.write(r);
    check();
  }

  // --format svg: the plot of the designs made, on standard output.
  void plot(const PlotRequest& request) {
    if (format_ == Format::SchematicSvg) return schematic(request.title);
    std::string error;
    const std::string svg = plotSvg(plotted_, request, error);
    if (svg.empty()) {
      say(err_, "rfcalc " + std::string(program_.name) + ": " + error);
      status_ = worse(status_, 2);
      return;
    }
    errno = 0;
    out_ << svg;
    check();
  }

  // --format schematic-svg: the design's network; a design without one is
  // said as every format says it.
  void schematic(const std::string& command) {
    if (plotted_.empty()) return;  // refused: already said
    const SchematicResult s = schematicOf(plotted_, command);
    if (s.svg.empty()) {
      say(err_, "rfcalc " + std::string(program_.name) + ": " + s.error);
      status_ = worse(status_, s.designFailed ? 1 : 2);
      return;
    }
    errno = 0;
    out_ << s.svg;
    check();
  }

  // The result rows of a design of these inputs, without writing it: the
  // bound is checked before any output.
  double rowsFor(const Given& given) const {
    Report r;
    r.wantScreen = false;
    Inputs in(command_, given, r);
    try {
      command_.run(in, r);
    } catch (const InputError&) {
      return 1;
    } catch (const numeric::RuntimeError&) {
      return 1;
    }
    if (options_.band && r.networks) return static_cast<double>(bandFrequencies(*options_.band).size());
    return static_cast<double>(rowsOf(r));
  }

  // A batch row that is no design at all.
  void reject(const std::string& where, const std::string& message) {
    say(err_, where + message);
    status_ = worse(status_, 2);
  }

  int status() const { return status_; }

 private:
  bool touchstone() const { return format_ == Format::S1p || format_ == Format::S2p; }

  // The design's Touchstone files: on standard output, or one a network in
  // the --output folder (pinet-1.s2p; vhfamp-1-in.s2p, vhfamp-1-out.s2p).
  void writeTouchstone(const std::vector<std::pair<std::string, rfexport::Network>>& networks) {
    ++exported_;
    const bool twoPort = format_ == Format::S2p;
    for (const auto& [prefix, n] : networks) {
      const analysis::TouchstoneData* load =
          options_.build.load && prefix == measuredLoadPrefix(program_.name) ? &*options_.build.load : nullptr;
      const std::string text =
          touchstoneOf(n, *options_.band, options_.touchstoneZ0, twoPort, load, "rfcalc " + n.title);
      if (!options_.outputDir) {
        errno = 0;
        out_ << text;
        check();
        continue;
      }
      const std::string part = prefix.empty() ? "" : "-" + prefix.substr(0, prefix.size() - 1);
      writeFile(text,
                std::string(program_.name) + "-" + std::to_string(exported_) + part + (twoPort ? ".s2p" : ".s1p"));
    }
  }

  static size_t rowsOf(const Report& r) { return r.solved && !r.table.rows.empty() ? r.table.rows.size() : 1; }

  void count(size_t rows, const std::string& where) {
    rows_ += static_cast<double>(rows);
    if (rows_ > maxRows_)
      throw Usage{where + "more than " + rowCount(maxRows_) + " result rows (--max-rows N raises the bound)"};
  }

  // A write that failed ends the command: nothing more is computed.
  void check() const {
    if (!out_) throw OutputFailed{errno};
  }

  // One design's deck or netlist as a file of its own in the --output folder,
  // named after the design's place in the command (pinet-1.cir, ...).
  void writeFile(const std::string& text) {
    writeFile(text, std::string(program_.name) + "-" + std::to_string(exported_) +
                        (format_ == Format::Nec ? ".nec" : ".cir"));
  }
  void writeFile(const std::string& text, const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(*options_.outputDir) / name;
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.flush();
    if (!file) {
      const int error = errno;
      say(err_, "rfcalc: cannot write " + path.string() + (error ? ": " + std::string(std::strerror(error)) : ""));
      throw OutputFailed{0, true};
    }
  }

  const ProgramSpec& program_;
  const Command& command_;
  RunOptions options_;
  Format format_;
  bool simulate_;
  bool english_;
  double maxRows_;
  double rows_ = 0;
  bool simulationsStopped_ = false;
  int exported_ = 0;
  std::vector<Report> plotted_;
  Writer writer_;
  std::ostream& out_;
  std::ostream& err_;
  int status_ = 0;
};

// A batch column: the option it gives and the unit its header names, or a
// result column of the command's own csv output, ignored.
struct BatchColumn {
  std::string option;
  std::string unit;
  bool ignored = false;
};

std::vector<BatchColumn> batchHeader(std::string_view program, const Command& c, const std::vector<std::string>& cells,
                                     const std::string& where) {
  // Whatever the command's csv output has beside its options.
  std::vector<std::string> outputs = {"solved", "warnings"};
  // Its output with every figure it may have: simulated, over a band, on a line.
  RunOptions plain, figures;
  figures.simulate = !c.exportFormat.empty();
  figures.request.z0 = 75;
  RunOptions band = figures;
  band.band = Band{1, 1, 1, 1};
  band.request.band = band.band;
  band.build.powerW = 1;
  band.build.series = analysis::ESeries::E12;
  band.build.pairs = true;
  band.build.tolerances = analysis::Tolerances{};
  for (const RunOptions* o : {&plain, &figures, &band}) {
    const Columns all = columnsOf(program, c, *o);
    for (const auto* group : {&all.results, &all.table})
      for (const Field& f : *group) outputs.push_back(f.name);
  }
  std::vector<BatchColumn> columns;
  std::vector<std::string> seen;
  for (const std::string& cell : cells) {
    std::string h = cell.rfind("--", 0) == 0 ? cell.substr(2) : cell;
    BatchColumn col;
    if (size_t b = h.find('['); b != std::string::npos) {
      if (h.back() != ']') throw Usage{where + "\"" + clipped(cell) + "\": expected NAME or NAME[UNIT]"};
      col.unit = h.substr(b + 1, h.size() - b - 2);
      h.resize(b);
    }
    bool again = false;
    for (const std::string& s : seen) again = again || s == h;
    bool output = false;
    for (const std::string& name : outputs) output = output || name == h;
    // A result named as an option (the wire a gauge gives) follows the
    // options in the command's own csv: that second column is the result's.
    if (again && !(output && findOption(c, h))) throw Usage{where + "\"" + clipped(h) + "\" named twice"};
    seen.push_back(h);
    if (again) {
      col.ignored = true;
      columns.push_back(col);
      continue;
    }
    const OptionSpec* o = findOption(c, h);
    if (!o) {
      if (!output) throw Usage{where + "\"" + clipped(h) + "\" is not an option of this command"};
      col.ignored = true;
      columns.push_back(col);
      continue;
    }
    col.option = h;
    if (!col.unit.empty()) {
      const bool choice = o->range.find('|') != std::string_view::npos;
      const std::string expected = unitName(o->unit).empty() ? std::string("no unit") : std::string(unitName(o->unit));
      if (choice || !parseQuantity("1" + col.unit, o->unit).error.empty())
        throw Usage{where + "\"" + clipped(cell) + "\": " + clipped(col.unit) + " is not a unit of --" + h + " (" +
                    (choice ? std::string("a choice") : expected) + ")"};
    }
    columns.push_back(col);
  }
  return columns;
}

int batch(Runner& run, std::string_view program, const Command& c, const Given& base, const std::string& file,
          std::istream& in) {
  std::ifstream f;
  std::istream* src = &in;
  if (file != "-") {
    std::error_code failed;
    if (std::filesystem::is_directory(file, failed)) throw Usage{"--batch " + clipped(file) + ": is a directory"};
    f.open(file, std::ios::binary);
    if (!f) throw Usage{"--batch " + clipped(file) + ": cannot be read"};
    src = &f;
  }
  const std::string name = file == "-" ? "stdin" : clipped(file);
  std::string line;
  std::vector<std::string> cells;
  std::vector<BatchColumn> header;
  char separator = ',';
  long number = 0;
  for (;;) {
    const LineRead got = readLine(*src, line);
    if (got == LineRead::End) break;
    ++number;
    const std::string where = name + ":" + std::to_string(number) + ": ";
    if (got == LineRead::TooLong) throw Usage{where + "a line longer than " + std::to_string(kMaxLine) + " bytes"};
    // A spreadsheet's byte-order mark.
    if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string why;
    if (header.empty()) {
      separator = separatorOf(line);
      if (!splitCsv(line, separator, kMaxLine, cells, why)) throw Usage{where + why};
      header = batchHeader(program, c, cells, where);
      continue;
    }
    if (!splitCsv(line, separator, header.size(), cells, why)) {
      run.reject(where, why);
      continue;
    }
    Given given = base;
    bool refused = false;
    for (size_t i = 0; i < cells.size() && !refused; ++i) {
      const BatchColumn& col = header[i];
      if (cells[i].empty() || col.ignored) continue;
      std::string value = cells[i];
      if (!col.unit.empty()) {
        // The header's unit is that of a bare number; a cell's own would be a second.
        const char last = value.back();
        if (!std::isdigit(static_cast<unsigned char>(last)) && last != '.') {
          run.reject(where, "rfcalc " + std::string(program) + ": --" + col.option + " " + clipped(value) +
                                ": a unit in a column whose header gives one (" + clipped(col.unit) + ")");
          refused = true;
          continue;
        }
        value += col.unit;
      }
      given[col.option] = value;
    }
    if (!refused) run.design(given, where);
  }
  if (header.empty()) throw Usage{name + ": no header line naming the options"};
  return run.status();
}

}  // namespace

void printVersion(std::ostream& out) { out << "rfcalc " << RFCALC_VERSION << '\n'; }

void printUsage(std::ostream& out) {
  out << "Usage: rfcalc [--lang en|sr]          the menu of the calculators\n"
         "       rfcalc NAME [--lang en|sr]     one calculator, full screen (qelvo, picell and vhfamp\n"
         "                                      speak Serbian unless en, or RFCALC_LANG=en)\n"
         "       rfcalc NAME [COMMAND] --option VALUE ...   one design on the command line\n"
         "       rfcalc NAME --help             its commands, options, units, ranges and defaults\n"
         "       rfcalc --version\n\nCalculators:\n";
  for (const ProgramSpec& p : programs()) {
    std::string name(p.name);
    name.resize(12, ' ');
    out << "  " << name << summary(p) << '\n';
  }
  out << "\nCommon options:\n"
         "  --format text|json|csv|screen   text (the default): every value with its unit and all its digits;\n"
         "                          json: one object per design and line; csv: a header and one row per\n"
         "                          design; screen: the result lines exactly as the full-screen program\n"
         "  --format nec|spice      a NEC-2 deck (qelvo), an ngspice netlist (the networks)\n"
         "  --simulate              run the simulator on the export, its figures beside the design's\n"
         "  --batch FILE            designs from a CSV file (- for standard input) whose header names options\n"
         "  --sweep OPT=START:STOP:STEP   the design for each value of one option\n"
         "  --max-rows N            at most N result rows (default 10000000)\n"
         "The networks (pinet, picell, pimatch, vhfamp), for building them:\n"
         "  --power W               each part's peak volts, RMS amperes and var for W into the load\n"
         "                          (vhfamp: W into the base, its output network at Po)\n"
         "  --series E6|E12|E24|E48|E96 [--pairs]   the parts snapped to that series (or to pairs)\n"
         "  --tolerance PCT         worst corner and Monte Carlo of the VSWR at F (--tol-c, --tol-l,\n"
         "                          --trials N (1000), --seed S (1))\n"
         "  --load FILE.s1p         the band analysed against a measured load (with --band)\n"
         "  --format s1p|s2p        Touchstone files over --band (reference 50 ohm or --z0)\n"
         "  --lang en|sr            the screen lines of qelvo in English or Serbian (the default,\n"
         "                          or RFCALC_LANG); every other output is English\n\n"
         "Exit status: 0 designed, 1 a design without a solution, 2 a refused input, 3 a simulator\n"
         "failed, 74 the output could not be written.\n"
         "Example: rfcalc pinet --rs 2000 --rl 50 --q 12 --freq 7\n";
}

namespace {

std::string commandName(const ProgramSpec& p, const Command& c) {
  return "rfcalc " + std::string(p.name) + (c.name.empty() ? "" : " " + std::string(c.name));
}

// --max-rows N: a whole number from 1.
double maxRowsOf(const std::string& text) {
  const bool digits = !text.empty() && text.size() <= 15 && text.find_first_not_of("0123456789") == std::string::npos;
  const double n = digits ? std::strtod(text.c_str(), nullptr) : 0;
  if (n < 1) throw Usage{"--max-rows " + clipped(text) + ": expected a whole number from 1"};
  return n;
}

// A measured load's file: read whole, but no more than kMaxLoadBytes.
constexpr size_t kMaxLoadBytes = 4 * 1024 * 1024;

analysis::TouchstoneData readLoadFile(const std::string& file) {
  const std::string name = clipped(file);
  std::error_code failed;
  if (std::filesystem::is_directory(file, failed)) throw Usage{"--load " + name + ": is a directory"};
  std::ifstream f(file, std::ios::binary);
  if (!f) throw Usage{"--load " + name + ": cannot be read"};
  std::string text(kMaxLoadBytes + 1, '\0');
  f.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(f.gcount()));
  if (text.size() > kMaxLoadBytes)
    throw Usage{"--load " + name + ": larger than " + std::to_string(kMaxLoadBytes / (1024 * 1024)) + " MB"};
  const analysis::TouchstoneRead read = analysis::readTouchstone(text, 1);
  if (!read.ok())
    throw Usage{"--load " + name + (read.error.line ? ":" + std::to_string(read.error.line) : "") + ": " +
                clipped(read.error.reason)};
  if (read.data->rows.empty()) throw Usage{"--load " + name + ": no frequencies in the file"};
  return *read.data;
}

// A number of the common options: finite, within [lo, hi].
double commonNumber(const std::string& option, const std::string& text, Unit unit, double lo, double hi,
                    const std::string& what) {
  const QuantityText q = parseQuantity(text, unit);
  char* end = nullptr;
  const double v = q.error.empty() ? std::strtod(q.text.c_str(), &end) : NAN;
  if (!std::isfinite(v) || v < lo || v > hi) throw Usage{"--" + option + " " + clipped(text) + ": " + what};
  return v;
}

// A whole number of the common options, from lo to hi.
uint64_t wholeNumber(const std::string& option, const std::string& text, uint64_t lo, uint64_t hi,
                     const std::string& what) {
  const bool digits = !text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789") == std::string::npos;
  errno = 0;
  const unsigned long long v = digits ? std::strtoull(text.c_str(), nullptr, 10) : 0;
  if (!digits || errno == ERANGE || v < lo || v > hi) throw Usage{"--" + option + " " + clipped(text) + ": " + what};
  return v;
}

BuildRequest buildRequest(const ProgramSpec& p, const Command& c, bool network, const std::optional<std::string>& power,
                          const std::optional<std::string>& series, bool pairs,
                          const std::optional<std::string>& tolerance, const std::optional<std::string>& tolC,
                          const std::optional<std::string>& tolL, const std::optional<std::string>& trials,
                          const std::optional<std::string>& seed, const std::optional<std::string>& load) {
  BuildRequest b;
  const bool any = power || series || pairs || tolerance || tolC || tolL || trials || seed || load;
  if (any && (!network || !c.table.empty()))
    throw Usage{"--power, --series, --tolerance and --load: " + std::string("rfcalc ") + std::string(p.name) +
                (c.name.empty() ? "" : " " + std::string(c.name)) + " has no network to build"};
  if (power) b.powerW = commonNumber("power", *power, Unit::W, 1e-30, 1e30, "the power into the load, above 0 W");
  if (power && !(*b.powerW > 0)) throw Usage{"--power " + clipped(*power) + ": the power into the load, above 0 W"};
  if (series) {
    b.series = analysis::parseSeries(*series);
    if (!b.series) throw Usage{"--series " + clipped(*series) + ": allowed: E6, E12, E24, E48, E96"};
  }
  if (pairs && !series) throw Usage{"--pairs: pairs of --series values; give --series too"};
  b.pairs = pairs;
  if (tolerance || tolC || tolL) {
    auto percent = [](const char* option, const std::string& text) {
      return commonNumber(option, text, Unit::None, 0, 99.999, "a tolerance in percent, from 0 below 100") / 100;
    };
    const double both = tolerance ? percent("tolerance", *tolerance) : 0;
    if (!tolerance && !(tolC && tolL))
      throw Usage{"--tol-c and --tol-l: give both, or --tolerance for the kind not given"};
    b.tolerances = analysis::Tolerances{tolC ? percent("tol-c", *tolC) : both, tolL ? percent("tol-l", *tolL) : both};
  } else if (trials || seed) {
    throw Usage{"--trials and --seed: the Monte Carlo of --tolerance; give --tolerance too"};
  }
  if (trials)
    b.trials = static_cast<int>(wholeNumber("trials", *trials, 1, 1000000, "a whole number from 1 to 1000000"));
  if (seed) b.seed = wholeNumber("seed", *seed, 0, UINT64_MAX, "a whole number from 0 to 18446744073709551615");
  if (load) {
    b.load = readLoadFile(*load);
    b.loadName = *load;
  }
  return b;
}

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        console::Language screenLanguage) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    // --help --format json: every program's option table, for other front ends.
    if (args.size() == 3 && args[1] == "--format" && args[2] == "json") {
      out << optionTablesJson() << '\n';
      return 0;
    }
    printUsage(out);
    return 0;
  }
  if (args[0] == "--version") {
    printVersion(out);
    return 0;
  }
  const ProgramSpec* p = findProgram(args[0]);
  if (!p) throw Usage{"unknown calculator \"" + clipped(args[0]) + "\" (see rfcalc --help)"};
  size_t i = 1;
  const Command* c = nullptr;
  if (i < args.size() && args[i].rfind("-", 0) != 0) {
    c = findCommand(*p, args[i]);
    if (!c || c->name.empty())
      throw Usage{p->name.data() + std::string(": unknown command \"") + clipped(args[i]) + "\"" +
                  (p->commands.size() > 1 ? "; allowed: " + commandNames(*p) : "")};
    ++i;
  }
  Given given;
  std::optional<std::string> format, batchFile, sweep, lang, maxRows, band, plot, output, solver, z0, qu;
  std::optional<std::string> power, series, tolerance, tolC, tolL, trials, seed, load;
  bool help = false, simulate = false, pairs = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      help = true;
      continue;
    }
    if (a == "--simulate") {
      if (simulate) throw Usage{"--simulate given twice"};
      simulate = true;
      continue;
    }
    if (a == "--pairs") {
      if (pairs) throw Usage{"--pairs given twice"};
      pairs = true;
      continue;
    }
    if (a.rfind("--", 0) != 0) throw Usage{"\"" + clipped(a) + "\": expected an option --NAME VALUE"};
    std::string name = a.substr(2), value;
    if (size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else {
      if (i + 1 >= args.size()) throw Usage{clipped(a) + ": needs a value"};
      value = args[++i];
    }
    // --qu and --z0 are the common ones when the command has none of its own.
    const Command& named = c ? *c : p->commands.front();
    const bool ownQu = findOption(named, "qu") != nullptr, ownZ0 = findOption(named, "z0") != nullptr;
    std::optional<std::string>* common = name == "format"         ? &format
                                         : name == "lang"         ? &lang
                                         : name == "batch"        ? &batchFile
                                         : name == "sweep"        ? &sweep
                                         : name == "max-rows"     ? &maxRows
                                         : name == "band"         ? &band
                                         : name == "plot"         ? &plot
                                         : name == "output"       ? &output
                                         : name == "solver"       ? &solver
                                         : name == "z0" && !ownZ0 ? &z0
                                         : name == "qu" && !ownQu ? &qu
                                         : name == "power"        ? &power
                                         : name == "series"       ? &series
                                         : name == "tolerance"    ? &tolerance
                                         : name == "tol-c"        ? &tolC
                                         : name == "tol-l"        ? &tolL
                                         : name == "trials"       ? &trials
                                         : name == "seed"         ? &seed
                                         : name == "load"         ? &load
                                                                  : nullptr;
    if (common) {
      if (*common) throw Usage{"--" + name + " given twice"};
      *common = value;
    } else if (!given.emplace(name, value).second) {
      throw Usage{"--" + clipped(name) + " given twice"};
    }
  }
  if (help) {
    printProgramHelp(out, *p, c);
    return 0;
  }
  if (!c) {
    if (!p->firstIsDefault)
      throw Usage{std::string(p->name) + ": name a command: " + commandNames(*p) + " (see rfcalc " +
                  std::string(p->name) + " --help)"};
    c = &p->commands.front();
  }
  for (const auto& [name, value] : given)
    if (!findOption(*c, name))
      throw Usage{"--" + clipped(name) + ": not an option of " + commandName(*p, *c) + " (see --help)"};
  const Format f = parseFormat(format.value_or("text"), *c, p->name);
  if (simulate && c->exportFormat.empty())
    throw Usage{"--simulate: rfcalc " + std::string(p->name) + " has no simulator export"};
  if (batchFile && batchFile->empty()) throw Usage{"--batch: needs a file name (- for standard input)"};
  if (sweep && sweep->empty()) throw Usage{"--sweep: expected OPTION=START:STOP:STEP"};
  if (batchFile && sweep) throw Usage{"--batch and --sweep: one at a time"};
  const double rowBound = maxRows ? maxRowsOf(*maxRows) : kDefaultMaxRows;
  RunOptions options;
  options.format = f;
  options.simulate = simulate;
  options.maxRows = rowBound;
  const bool network = c->exportFormat == "spice";
  const bool antenna = c->exportFormat == "nec";
  if (band) {
    std::string why;
    std::optional<Band> b = parseBand(*band, why);
    if (!b) throw Usage{"--band " + clipped(*band) + ": " + why};
    if (!network && !(antenna && simulate))
      throw Usage{"--band: " + commandName(*p, *c) + " has no network to analyse" +
                  (antenna ? " (with --simulate, the antenna over the band)" : "")};
    if (!c->table.empty() && network)
      throw Usage{"--band: " + commandName(*p, *c) + " is a band of its own; --band is for its design"};
    if (qu) {
      char* end = nullptr;
      b->qu = std::strtod(qu->c_str(), &end);
      if (end == qu->c_str() || *end != '\0' || !(b->qu > 0) || !std::isfinite(b->qu))
        throw Usage{"--qu " + clipped(*qu) + ": the inductors' unloaded Q, a number above 0"};
    }
    options.request.band = b;
    if (network) options.band = b;
  } else if (qu) {
    throw Usage{"--qu: the unloaded Q of --band's analysis; give --band too"};
  }
  if (solver) {
    if (*solver != "builtin" && *solver != "nec2c")
      throw Usage{"--solver " + clipped(*solver) + ": allowed: builtin, nec2c"};
    if (!antenna || !simulate) throw Usage{"--solver: chooses --simulate's antenna solver (qelvo)"};
    options.request.nec2c = *solver == "nec2c";
  }
  const bool touchstone = f == Format::S1p || f == Format::S2p;
  if (z0) {
    const QuantityText q = parseQuantity(*z0, Unit::Ohm);
    const double v = q.error.empty() ? std::strtod(q.text.c_str(), nullptr) : 0;
    if (!(v > 0) || !std::isfinite(v)) throw Usage{"--z0 " + clipped(*z0) + ": the line's impedance, above 0 ohm"};
    if (!touchstone && (!antenna || !simulate))
      throw Usage{"--z0: the line of --simulate's VSWR (qelvo), or the reference of --format s1p|s2p"};
    options.request.z0 = v;
    options.touchstoneZ0 = v;
  }
  options.build = buildRequest(*p, *c, network, power, series, pairs, tolerance, tolC, tolL, trials, seed, load);
  if (touchstone && !options.band)
    throw Usage{"--format " + *format + ": give --band START:STOP:STEP for its frequencies"};
  if (touchstone && !output && (batchFile || sweep || networkPrefixesOf(p->name).size() > 1))
    throw Usage{"--format " + *format + (batchFile || sweep ? " of several designs" : " of two networks") +
                ": give --output DIR for one file a network"};
  if (options.build.load) {
    if (!options.band) throw Usage{"--load: the measured load of --band's analysis; give --band too"};
    const auto& rows = options.build.load->rows;
    const double lo = options.band->startMHz * 1e6, hi = bandFrequencies(*options.band).back();
    if (rows.front().frequencyHz > lo || rows.back().frequencyHz < hi)
      throw Usage{"--load " + clipped(*load) + ": the band lies outside the file's frequencies (" +
                  number(result("", "", rows.front().frequencyHz / 1e6, Digits::Double)) + " to " +
                  number(result("", "", rows.back().frequencyHz / 1e6, Digits::Double)) + " MHz)"};
  }
  if (plot && f != Format::Svg) throw Usage{"--plot: chooses what --format svg draws"};
  const bool exporting = f == Format::Nec || f == Format::Spice || touchstone;
  if (output) {
    if (!exporting) throw Usage{"--output: a folder for --format nec, spice, s1p or s2p, one file a design"};
    if (output->empty() || !std::filesystem::is_directory(*output))
      throw Usage{"--output " + clipped(*output) + ": not a folder"};
    options.outputDir = output;
  } else if (exporting && !touchstone && (batchFile || sweep)) {
    throw Usage{"--format " + std::string(c->exportFormat) +
                " of several designs: give --output DIR for one file a design (a simulator reads one deck a file)"};
  }
  if (f == Format::Svg && batchFile) throw Usage{"--format svg: one design, its --band or a --sweep; not a batch"};
  if (f == Format::SchematicSvg && (batchFile || sweep || band))
    throw Usage{"--format schematic-svg: the network of one design; no --batch, --sweep or --band"};

  // Only the screen lines of a program written in Serbian have a language.
  if (lang && !console::languageFromCode(*lang)) throw Usage{"--lang " + clipped(*lang) + ": allowed: en, sr"};
  const console::Language language = lang ? *console::languageFromCode(*lang) : screenLanguage;
  options.english = language == console::Language::English;
  Runner runner(*p, *c, options, out, err);
  PlotRequest plotRequest{plot.value_or(""), "", commandName(*p, *c)};
  if (batchFile) return batch(runner, p->name, *c, given, *batchFile, in);
  if (sweep) {
    const Sweep s = sweepOf(*c, *sweep);
    if (given.count(s.option))
      throw Usage{"--sweep " + clipped(*sweep) + ": --" + s.option + " is given too; sweep it or give it"};
    // The bound is checked before any output: by the designs at both ends
    // (a table's rows may grow along the sweep).
    if (s.count > rowBound)
      throw Usage{"--sweep " + clipped(*sweep) + ": more than " + rowCount(rowBound) +
                  " result rows (--max-rows N raises the bound)"};
    Given ends = given;
    ends[s.option] = s.value(0);
    double perDesign = runner.rowsFor(ends);
    ends[s.option] = s.value(static_cast<long>(s.count) - 1);
    perDesign = std::max(perDesign, runner.rowsFor(ends));
    if (s.count * perDesign > rowBound)
      throw Usage{"--sweep " + clipped(*sweep) + ": " + rowCount(s.count * perDesign) + " result rows, more than " +
                  rowCount(rowBound) + " (--max-rows N raises the bound)"};
    for (long k = 0; k < static_cast<long>(s.count); ++k) {
      given[s.option] = s.value(k);
      runner.design(given, "");
    }
    plotRequest.swept = s.option;
    if (f == Format::Svg || f == Format::SchematicSvg) runner.plot(plotRequest);
    return runner.status();
  }
  runner.design(given, "");
  if (f == Format::Svg || f == Format::SchematicSvg) runner.plot(plotRequest);
  return runner.status();
}

}  // namespace

int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                   console::Language screenLanguage) {
  int code;
  int writeError = 0;
  try {
    code = run(args, in, out, err, screenLanguage);
    // What is still buffered may fail too.
    errno = 0;
    out.flush();
    if (!out) throw OutputFailed{errno};
  } catch (const Usage& u) {
    say(err, "rfcalc: " + u.message);
    code = 2;
    errno = 0;
    out.flush();
    if (!out) writeError = errno ? errno : -1;
  } catch (const OutputFailed& f) {
    if (f.said) return kExitOutputFailed;
    writeError = f.error ? f.error : -1;
  }
  if (writeError) {
    say(err, std::string("rfcalc: cannot write the output") +
                 (writeError > 0 ? ": " + std::string(std::strerror(writeError)) : ""));
    return kExitOutputFailed;
  }
  return code;
}

}  // namespace cli
