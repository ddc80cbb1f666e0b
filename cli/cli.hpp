// rfcalc NAME [COMMAND] [--option value ...]: every calculation of the seven
// programs from the command line, through the same design functions and the
// same number builds as the dialogues.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "console/language.hpp"

namespace cli {

// Exit status: 0 every design made, 1 a design without a solution, 2 a
// refused input or a usage error (then nothing of that design on `out`),
// 3 a simulation asked for (--simulate) that failed, the design's own
// figures still written; kExitOutputFailed when `out` could not be written:
// the command stops at the failed write, with a message on `err`.
// --format screen writes the lines of a program written in Serbian in the
// screen language, unless --lang says otherwise.
inline constexpr int kExitSimulation = 3;
inline constexpr int kExitOutputFailed = 74;  // EX_IOERR
// Result rows (a design, or a row of a design's table) unless --max-rows says.
inline constexpr double kDefaultMaxRows = 1e7;

int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
                   console::Language screenLanguage = console::Language::Serbian);

// rfcalc --help and rfcalc --version.
void printUsage(std::ostream& out);
void printVersion(std::ostream& out);

}  // namespace cli
