// tormelix on the command line: its commands' option table over the design's own
// acceptance rules and verdicts, and the dialogue's own result writer.
#pragma once

#include "cli/command.hpp"

namespace tormelix {

cli::ProgramSpec commandSpec();

}  // namespace tormelix
