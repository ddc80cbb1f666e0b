// Every program's commands and options as JSON: the one table that the
// command line's parser and help, and the page's forms, are made from.
#pragma once

#include <string>

namespace cli {

// {"programs":[{"name","summary","example","commands":[{"name","summary",
// "notes","export","options":[{"name","unit","help","range","default",
// "alternative","required","optional","group":[...],"choices":[...]}],
// "results":[{"name","unit"}],"rows":[...]}]}],
// "common":[...the common options...]}
std::string optionTablesJson();

}  // namespace cli
