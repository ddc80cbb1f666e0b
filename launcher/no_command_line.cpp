// A build without the command line: rfcalc's arguments are the screens' own.
#include "launcher/command_line.hpp"

namespace launcher {

std::optional<int> commandLine(const std::vector<std::string>&, console::Language) { return std::nullopt; }

void describeDesignsInFull() {}

}  // namespace launcher
