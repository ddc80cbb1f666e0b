// One design as the command line gives it back: the inputs as the program
// took them, the results in the units the screens use, the dialogue's
// warnings, whether the design exists, and the result lines of the screen.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/export/netlist.hpp"

namespace cli {

// The number type a value was computed in; it decides how many digits
// identify the value exactly.
// Double: an analysis of the design (band response, ratings), computed in
// double precision and shown to twelve significant digits.
enum class Digits { Float, Real48, Whole, Simulated, Double };

struct Field {
  std::string name;
  std::string unit;
  double value = 0;
  Digits digits = Digits::Real48;
  std::string word;     // a choice such as "round": shown instead of the value
  bool absent = false;  // a value the arithmetic could not give (a sweep cell)
};

// Rows of one design that has more than one line of results (pimatch's sweep).
struct Table {
  std::vector<Field> columns;  // names and units; the values unused
  std::vector<std::vector<Field>> rows;
};

// A band of test frequencies, START:STOP:STEP in MHz, and the inductors'
// unloaded Q for the analysis (0: lossless).
struct Band {
  double startMHz = 0, stopMHz = 0, stepMHz = 0;
  double qu = 0;
};

// What an export is asked for: the deck or netlist alone, or its simulation
// too; the antenna by the built-in solver or by nec2c; over a band; the VSWR
// on a line of z0 ohms.
struct ExportRequest {
  bool simulate = false;
  bool nec2c = false;
  std::optional<Band> band;
  double z0 = 50;
};

// A design written for a simulator, and what the simulator made of it.
struct Export {
  bool ok = false;
  std::string error;  // why the design cannot be exported
  std::string text;   // the NEC-2 deck or the ngspice netlist
  std::vector<Field> simulated;
  std::string message;            // why the simulator gave no figures
  bool simulationFailed = false;  // a simulation was asked for and gave no figures
  bool timedOut = false;          // it ran out of time
  // Over a band: one row of simulated figures a frequency.
  std::vector<std::vector<Field>> simulatedRows;
  // An antenna's simulated plane patterns, dBi a degree from 0 to 359.
  std::vector<double> patternH, patternV;
};

struct Report {
  std::string program;
  std::string command;  // the subcommand, "" for a program that has none
  std::vector<Field> inputs;
  std::vector<Field> results;
  std::vector<std::string> warnings;
  bool solved = true;
  std::string failure;              // why there is no design, when !solved
  bool wantScreen = true;           // false: the screen lines are not needed
  std::vector<std::string> screen;  // the dialogue's result lines, UTF-8
  bool screenInEnglish = false;     // the lines of a program written in Serbian, in English
  Table table;
  // The design's export (and its simulation, when asked); unset for a
  // program without one.
  std::function<Export(const ExportRequest&)> exporter;
  // The design frequency (MHz) and a band it is meant for, for plots.
  double designMHz = 0;
  double bandLowMHz = 0, bandHighMHz = 0;
  // A simulated antenna's plane patterns (see Export).
  std::vector<double> patternH, patternV;
  // A network program's networks as built, each with the prefix of its
  // figures ("" for one network), for the analyses of the made design.
  using Networks = std::vector<std::pair<std::string, rfexport::NetworkResult>>;
  std::function<Networks()> networks;
};

}  // namespace cli
