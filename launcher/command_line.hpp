// The command line, `rfcalc NAME [COMMAND] --option value ...`, in a build
// that has it (the web page's has the screens alone).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/language.hpp"

namespace launcher {

// Its exit code; nullopt in a build without the command line. `screen` is
// the language of qelvo's --format screen lines.
std::optional<int> commandLine(const std::vector<std::string>& args, console::Language screen);

// Where the build has the command line, a saved screen's design is written
// with its full-digit results, as the command line gives them.
void describeDesignsInFull();

}  // namespace launcher
