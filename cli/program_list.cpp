// The command line's programs, in the registry's order: every registered
// program has its option table, or the suite does not link.
#include "cli/command.hpp"
#include "programs/commands.hpp"  // generated from programs.def: each <name>/command.hpp

namespace cli {

std::span<const ProgramSpec> programs() {
  static const std::vector<ProgramSpec> kSpecs = {
#define RFCALC_PROGRAM(name, kind, numbers, speaks, summary) name::commandSpec(),
#include "programs/programs.def"
#undef RFCALC_PROGRAM
  };
  return kSpecs;
}

const ProgramSpec* findProgram(std::string_view name) {
  for (const ProgramSpec& p : programs())
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace cli
