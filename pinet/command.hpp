// pinet on the command line: its commands' option table over the design's own
// acceptance rules and verdicts, and the dialogue's own result writer.
#pragma once

#include "cli/command.hpp"

namespace pinet {

cli::ProgramSpec commandSpec();

struct Verdict;
enum class Reason;
// The verdict as the command line reports it, for picell's cells too.
std::string_view reasonText(Reason r);
void reportVerdict(cli::Report& out, const Verdict& v);

}  // namespace pinet
