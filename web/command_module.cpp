// The command line in the page: its option tables, from which the forms are
// made, and a design computed from a form's values, in the same process as
// the page's script.
#include <emscripten/emscripten.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "cli/format.hpp"
#include "cli/option_tables.hpp"

namespace {

std::string reply;

}  // namespace

extern "C" {

// Every program's commands and options, as JSON.
EMSCRIPTEN_KEEPALIVE const char* rfcalcOptionTables() {
  reply = cli::optionTablesJson();
  return reply.c_str();
}

// The words of a command line after "rfcalc", one a line; the answer is
// {"code":N,"out":"...","err":"..."}, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* rfcalcCommand(const char* words, int english) {
  std::vector<std::string> args;
  std::istringstream split(words ? words : "");
  for (std::string w; std::getline(split, w);) args.push_back(w);
  std::istringstream in;
  std::ostringstream out, err;
  const int code =
      cli::runCommandLine(args, in, out, err, english ? console::Language::English : console::Language::Serbian);
  reply = "{\"code\":" + std::to_string(code) + ",\"out\":" + cli::jsonQuoted(out.str()) +
          ",\"err\":" + cli::jsonQuoted(err.str()) + "}";
  return reply.c_str();
}

}  // extern "C"
