#include "cli/cli.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>

#include "cli/command.hpp"
#include "cli/format.hpp"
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

void printCommandHelp(std::ostream& out, const ProgramSpec& p, const Command& c) {
  out << "rfcalc " << p.name << (c.name.empty() ? "" : " ") << c.name << ": " << c.summary << "\n\nOptions:\n";
  for (const OptionSpec& o : c.options) {
    std::string left = "  --" + std::string(o.name) + " " + metavar(o);
    if (left.size() < 24) left.resize(24, ' ');
    else left += "  ";
    out << left << o.help;
    if (o.range.find('|') == std::string_view::npos) out << "; " << o.range;
    if (o.def.empty()) out << "; required";
    else if (o.def[0] == '(') out << ' ' << o.def;  // one of two options, "(or --inductance)"
    else out << "; default " << o.def;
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
         "--simulate. See rfcalc(1).\n\nExample: "
      << p.example << '\n';
}

Format parseFormat(const std::string& f, const Command& c, std::string_view program) {
  if (f == "text") return Format::Text;
  if (f == "json") return Format::Json;
  if (f == "csv") return Format::Csv;
  if (f == "screen") return Format::Screen;
  if (f == "nec" || f == "spice") {
    if (c.exportFormat != f)
      throw Usage{"--format " + f + ": rfcalc " + std::string(program) + " has " +
                  (c.exportFormat.empty() ? std::string("no export") : "--format " + std::string(c.exportFormat))};
    return f == "nec" ? Format::Nec : Format::Spice;
  }
  throw Usage{"--format " + f + ": unknown format; allowed: text, json, csv, screen, nec, spice"};
}

Columns columnsOf(const Command& c) {
  Columns cols;
  for (const OptionSpec& o : c.options) cols.inputs.push_back(result(o.name, unitName(o.unit), 0, Digits::Whole));
  for (const ResultSpec& r : c.results) cols.results.push_back(result(r.name, r.unit, 0, Digits::Whole));
  for (const ResultSpec& r : c.table) cols.table.push_back(result(r.name, r.unit, 0, Digits::Whole));
  return cols;
}

// One CSV record; quotes may hold commas and doubled quotes.
std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> cells(1);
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
    } else if (c == ',') {
      cells.emplace_back();
    } else if (c != '\r') {
      cells.back() += c;
    }
  }
  for (std::string& s : cells) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
    s = a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
  }
  return cells;
}

// The values of --sweep OPTION=START:STOP:STEP, as bare numbers in the option's unit.
std::pair<std::string, std::vector<std::string>> sweepValues(const Command& c, const std::string& request) {
  const size_t eq = request.find('=');
  const std::string name = request.substr(0, eq);
  const OptionSpec* o = findOption(c, name.rfind("--", 0) == 0 ? name.substr(2) : name);
  if (eq == std::string::npos || !o)
    throw Usage{"--sweep " + request + ": expected OPTION=START:STOP:STEP with an option of this command"};
  if (o->range.find('|') != std::string_view::npos)
    throw Usage{"--sweep " + request + ": --" + std::string(o->name) + " is a choice, not a number"};
  std::vector<double> v;
  std::string rest = request.substr(eq + 1);
  for (int i = 0; i < 3; ++i) {
    size_t colon = rest.find(':');
    std::string part = rest.substr(0, colon);
    QuantityText q = parseQuantity(part, o->unit);
    if (!q.error.empty() || (i < 2) == (colon == std::string::npos))
      throw Usage{"--sweep " + request + ": expected OPTION=START:STOP:STEP" +
                  (q.error.empty() ? "" : " (" + part + ": " + q.error + ")")};
    v.push_back(std::strtod(q.text.c_str(), nullptr));
    rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
  }
  const double start = v[0], stop = v[1], step = v[2];
  if (!std::isfinite(start) || !std::isfinite(stop) || !std::isfinite(step) || step == 0 || (stop - start) / step < 0)
    throw Usage{"--sweep " + request + ": the step must be non-zero and lead from START to STOP"};
  const double count = std::floor((stop - start) / step + 1e-9) + 1;
  if (count > 1000000) throw Usage{"--sweep " + request + ": more than 1000000 designs"};
  std::vector<std::string> values;
  for (long k = 0; k < static_cast<long>(count); ++k) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", start + static_cast<double>(k) * step);
    values.emplace_back(buf);
  }
  return {std::string(o->name), values};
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

class Runner {
 public:
  Runner(const ProgramSpec& p, const Command& c, Format f, bool simulate, bool english, std::ostream& out,
         std::ostream& err)
      : program_(p), command_(c), format_(f), simulate_(simulate), english_(english),
        writer_(out, f, columnsOf(c)), out_(out), err_(err) {}

  // One design; `where` prefixes its messages (a batch file's line).
  void design(const Given& given, const std::string& where) {
    Report r;
    r.program = program_.name;
    r.command = command_.name;
    r.wantScreen = format_ == Format::Screen;
    r.screenInEnglish = english_;
    Inputs in(command_, given, r);
    try {
      command_.run(in, r);
    } catch (const InputError& e) {
      err_ << where << "rfcalc " << program_.name << ": " << e.option << (e.value.empty() ? "" : " " + e.value) << ": "
           << e.message << '\n';
      status_ = 2;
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
    if (!r.solved) {
      if (status_ == 0) status_ = 1;
      r.results.clear();
    }
    const bool exporting = format_ == Format::Nec || format_ == Format::Spice;
    if (r.solved && r.exporter && (exporting || simulate_)) {
      const Export e = r.exporter(simulate_);
      if (!e.ok) {
        r.solved = false;
        r.failure = e.error;
        r.results.clear();
        if (status_ == 0) status_ = 1;
      } else if (exporting) {
        out_ << e.text;
      }
      if (!e.message.empty()) err_ << where << "rfcalc " << program_.name << ": " << e.message << '\n';
      r.results.insert(r.results.end(), e.simulated.begin(), e.simulated.end());
      // The screen has no place for them: they follow its lines.
      for (const Field& f : e.simulated)
        r.screen.push_back(f.name + " = " + number(f) + (f.unit.empty() ? "" : " " + f.unit));
    }
    if (exporting) {
      // Nothing to export: say why, as the other formats would.
      if (!r.solved) err_ << where << "rfcalc " << program_.name << ": no solution: " << r.failure << '\n';
      if (!simulate_) return;
      // With --simulate the figures follow the deck as text.
      Writer(out_, Format::Text, columnsOf(command_)).write(r);
      return;
    }
    writer_.write(r);
  }

  // A batch row that is no design at all.
  void reject(const std::string& where, const std::string& message) {
    err_ << where << message << '\n';
    status_ = 2;
  }

  int status() const { return status_; }

 private:
  const ProgramSpec& program_;
  const Command& command_;
  Format format_;
  bool simulate_;
  bool english_;
  Writer writer_;
  std::ostream& out_;
  std::ostream& err_;
  int status_ = 0;
};

int batch(Runner& run, const Command& c, const Given& base, const std::string& file, std::istream& in) {
  std::ifstream f;
  std::istream* src = &in;
  if (file != "-") {
    f.open(file);
    if (!f) throw Usage{"--batch " + file + ": cannot be read"};
    src = &f;
  }
  const std::string name = file == "-" ? "stdin" : file;
  std::string line;
  std::vector<std::string> header;
  int number = 0;
  while (std::getline(*src, line)) {
    ++number;
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::vector<std::string> cells = splitCsv(line);
    if (header.empty()) {
      for (std::string& h : cells) {
        if (h.rfind("--", 0) == 0) h = h.substr(2);
        if (size_t b = h.find('['); b != std::string::npos) h.resize(b);
        if (!findOption(c, h))
          throw Usage{name + ":" + std::to_string(number) + ": \"" + h + "\" is not an option of this command"};
      }
      header = cells;
      continue;
    }
    const std::string where = name + ":" + std::to_string(number) + ": ";
    if (cells.size() > header.size()) {
      run.reject(where, "more cells than the header names");
      continue;
    }
    Given given = base;
    for (size_t i = 0; i < cells.size(); ++i)
      if (!cells[i].empty()) given[header[i]] = cells[i];
    run.design(given, where);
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
         "  --lang en|sr            the screen lines of qelvo in English or Serbian (the default,\n"
         "                          or RFCALC_LANG); every other output is English\n\n"
         "Exit status: 0 designed, 1 a design without a solution, 2 a refused input.\n"
         "Example: rfcalc pinet --rs 2000 --rl 50 --q 12 --freq 7\n";
}

int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                   console::Language screenLanguage) {
  try {
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
      printUsage(out);
      return 0;
    }
    if (args[0] == "--version") {
      printVersion(out);
      return 0;
    }
    const ProgramSpec* p = findProgram(args[0]);
    if (!p) throw Usage{"unknown calculator \"" + args[0] + "\" (see rfcalc --help)"};
    size_t i = 1;
    const Command* c = nullptr;
    if (i < args.size() && args[i].rfind("-", 0) != 0) {
      c = findCommand(*p, args[i]);
      if (!c || c->name.empty()) throw Usage{p->name.data() + std::string(": unknown command \"") + args[i] + "\"" +
                                            (p->commands.size() > 1 ? "; allowed: " + commandNames(*p) : "")};
      ++i;
    }
    Given given;
    std::string format = "text", batchFile, sweep, lang;
    bool help = false, simulate = false;
    for (; i < args.size(); ++i) {
      std::string a = args[i];
      if (a == "--help" || a == "-h") {
        help = true;
        continue;
      }
      if (a == "--simulate") {
        simulate = true;
        continue;
      }
      if (a.rfind("--", 0) != 0) throw Usage{"\"" + a + "\": expected an option --NAME VALUE"};
      std::string name = a.substr(2), value;
      if (size_t eq = name.find('='); eq != std::string::npos) {
        value = name.substr(eq + 1);
        name.resize(eq);
      } else {
        if (i + 1 >= args.size()) throw Usage{a + ": needs a value"};
        value = args[++i];
      }
      if (name == "format") format = value;
      else if (name == "lang") lang = value;
      else if (name == "batch") batchFile = value;
      else if (name == "sweep") sweep = value;
      else if (!given.emplace(name, value).second) throw Usage{"--" + name + " given twice"};
    }
    if (help) {
      printProgramHelp(out, *p, c);
      return 0;
    }
    if (!c) {
      if (!p->firstIsDefault) throw Usage{std::string(p->name) + ": name a command: " + commandNames(*p) +
                                          " (see rfcalc " + std::string(p->name) + " --help)"};
      c = &p->commands.front();
    }
    for (const auto& [name, value] : given)
      if (!findOption(*c, name))
        throw Usage{"--" + name + ": not an option of rfcalc " + std::string(p->name) +
                    (c->name.empty() ? "" : " " + std::string(c->name)) + " (see --help)"};
    const Format f = parseFormat(format, *c, p->name);
    if (simulate && c->exportFormat.empty())
      throw Usage{"--simulate: rfcalc " + std::string(p->name) + " has no simulator export"};
    if (!batchFile.empty() && !sweep.empty()) throw Usage{"--batch and --sweep: one at a time"};

    // Only the screen lines of a program written in Serbian have a language.
    if (!lang.empty() && !console::languageFromCode(lang)) throw Usage{"--lang " + lang + ": allowed: en, sr"};
    const console::Language language = lang.empty() ? screenLanguage : *console::languageFromCode(lang);
    Runner run(*p, *c, f, simulate, language == console::Language::English, out, err);
    if (!batchFile.empty()) return batch(run, *c, given, batchFile, in);
    if (!sweep.empty()) {
      auto [name, values] = sweepValues(*c, sweep);
      for (const std::string& v : values) {
        given[name] = v;
        run.design(given, "");
      }
      return run.status();
    }
    run.design(given, "");
    return run.status();
  } catch (const Usage& u) {
    err << "rfcalc: " << u.message << '\n';
    return 2;
  }
}

}  // namespace cli
