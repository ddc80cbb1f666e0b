// The command line every program and the launcher take: the language of the
// run. Pure: parsing only.
#pragma once

#include <string>
#include <string_view>

#include "console/language.hpp"

namespace programs {

// The command line of every program: --lang en|sr (or --lang=en) chooses the
// language, else RFCALC_LANG=en|sr in the environment, else Serbian; the
// locale is never asked. An environment value other than en or sr is
// ignored; an argument that is not understood is an error.
struct Options {
  console::Language language = console::Language::Serbian;
  bool help = false;
  std::string error;  // why the command line was refused; empty when it was not
};
Options parseOptions(int argc, const char* const* argv, const char* langEnvironment);

// "usage: qelvo [--lang en|sr]"
std::string usage(std::string_view name);

// For --help or a refused command line: prints the usage (to standard error,
// with the reason, when refused) and gives the exit code, 0 or 2; otherwise
// -1, and the program runs.
int commandLineExit(std::string_view name, const Options& options);

}  // namespace programs
