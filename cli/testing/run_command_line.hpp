// The command line run in process for the tests: the words of one line after
// "rfcalc", an optional standard input, and what it printed.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"

namespace cli::testing {

struct Result {
  int code;
  std::string out, err;
};

inline Result rfcalc(const std::string& line, const std::string& input = "",
                     console::Language screen = console::Language::Serbian) {
  std::istringstream words(line);
  std::vector<std::string> args;
  for (std::string w; words >> w;) args.push_back(w);
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code = runCommandLine(args, in, out, err, screen);
  return {code, out.str(), err.str()};
}

}  // namespace cli::testing
