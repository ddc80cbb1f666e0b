#include "programs/options.hpp"

#include <cstdio>

namespace programs {

Options parseOptions(int argc, const char* const* argv, const char* langEnvironment) {
  Options o;
  if (langEnvironment) {
    if (auto l = console::languageFromCode(langEnvironment)) o.language = *l;
  }
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    std::string_view code;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
      continue;
    }
    if (arg == "--lang") {
      if (i + 1 >= argc) {
        o.error = "--lang needs a language: en or sr";
        return o;
      }
      code = argv[++i];
    } else if (arg.starts_with("--lang=")) {
      code = arg.substr(7);
    } else {
      o.error = "not an option: " + std::string(arg);
      return o;
    }
    auto l = console::languageFromCode(code);
    if (!l) {
      o.error = "not a language: " + std::string(code) + " (en or sr)";
      return o;
    }
    o.language = *l;
  }
  return o;
}

std::string usage(std::string_view name) { return "usage: " + std::string(name) + " [--lang en|sr]"; }

int commandLineExit(std::string_view name, const Options& options) {
  if (options.error.empty() && !options.help) return -1;
  std::FILE* out = options.error.empty() ? stdout : stderr;
  if (!options.error.empty())
    std::fprintf(out, "%.*s: %s\n", static_cast<int>(name.size()), name.data(), options.error.c_str());
  std::fprintf(out, "%s\n", usage(name).c_str());
  return options.error.empty() ? 0 : 2;
}

}  // namespace programs
