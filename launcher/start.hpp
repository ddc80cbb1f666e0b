// The suite's programs started in this process, from the registry: `rfcalc
// NAME` and the menu's choice need nothing beside the executable.
#pragma once

#include <string>
#include <vector>

namespace launcher {

// Runs the registered program of that name with these arguments (argv[1]
// on) on this process's terminal, as if it had been started as NAME; its
// exit code, -1 when no program has that name.
int startInProcess(const std::string& program, const std::vector<std::string>& args);

}  // namespace launcher
