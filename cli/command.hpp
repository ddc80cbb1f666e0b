// What the command line knows of each program: its commands (subcommands,
// or one unnamed command), their options with units, ranges and defaults,
// the results they give, and the function that computes one design.
#pragma once

#include <complex>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/quantity.hpp"
#include "cli/report.hpp"
#include "numeric/number_format.hpp"
#include "numeric/real48.hpp"

namespace cli {

struct OptionSpec {
  std::string_view name;  // without the leading "--"
  Unit unit;
  std::string_view help;
  std::string_view range;  // the values the dialogue accepts, as a user reads it
  // The dialogue's default; "" when the option is required, "(or --other)" when
  // exactly one of the two is given (analysis or synthesis).
  std::string_view def;
};

struct ResultSpec {
  std::string_view name;
  std::string_view unit;
};

// An input the dialogue would refuse: named with its value and the values allowed.
struct InputError {
  std::string option;
  std::string value;
  std::string message;
};

class Inputs;

struct Command {
  std::string_view name;  // "" for a program without subcommands
  std::string_view summary;
  std::vector<OptionSpec> options;
  std::vector<ResultSpec> results;
  std::vector<ResultSpec> table;  // the columns of a table of rows, if any
  void (*run)(Inputs& in, Report& out);
  std::string_view notes = {};         // a line or two for --help
  std::string_view exportFormat = {};  // "nec", "spice" or none
};

// The summary line of a program is the registry's.
struct ProgramSpec {
  std::string_view name;
  std::vector<Command> commands;
  std::string_view example;
  bool firstIsDefault = true;  // false: a command must be named
};

// The options of one design as given (option name to the text after it),
// read as the program's number types; every value read is kept as an input
// of the report.
class Inputs {
 public:
  Inputs(const Command& command, const std::map<std::string, std::string>& given, Report& report)
      : command_(command), given_(given), report_(report) {}

  bool given(std::string_view name) const;
  // The 6-byte value, as the field readers convert a typed number.
  numeric::Real48 real(std::string_view name);
  // The extended value (coilhelix compares it before it is stored).
  long double extended(std::string_view name);
  // The single-precision value, as the numeric prompt converts it.
  float single(std::string_view name);
  // The same, refused unless the design's rule for that entry accepts it.
  numeric::Real48 real(std::string_view name, bool (*accepted)(numeric::Real48));
  long double extended(std::string_view name, bool (*accepted)(long double));
  float single(std::string_view name, bool (*accepted)(float));
  // An impedance typed as R+jX ("50+20j", "2000 - 150i", ohms, no prefixes),
  // kept as an input in that form; none for a plain value, which real()
  // reads as before. Refused unless R is above 0.
  std::optional<std::complex<double>> complexOhms(std::string_view name);
  // One of the choices listed in the option's range, separated by "|".
  std::string word(std::string_view name);
  // The text given (or the default), for a value no number type reads (a
  // wire gauge such as "4/0"); the command keeps it as an input itself.
  std::string text(std::string_view name) const;

  // Refuses the value of an option, with the values allowed (by default the
  // option's own range).
  [[noreturn]] void refuse(std::string_view name, std::string_view why = {}, std::string_view allowed = {}) const;

 private:
  const OptionSpec& optionNamed(std::string_view name) const;
  std::string decimal(std::string_view name) const;
  void keep(const OptionSpec& option, double value, Digits digits);

  const Command& command_;
  const std::map<std::string, std::string>& given_;
  Report& report_;
};

// Helpers for the result lists of the commands.
Field result(std::string_view name, std::string_view unit, double value, Digits digits);
inline Field real(std::string_view name, std::string_view unit, numeric::Real48 v) {
  return result(name, unit, v.toDouble(), Digits::Real48);
}
inline Field single(std::string_view name, std::string_view unit, float v) {
  return result(name, unit, v, Digits::Float);
}

// The seven programs.
std::span<const ProgramSpec> programs();
const ProgramSpec* findProgram(std::string_view name);

}  // namespace cli
