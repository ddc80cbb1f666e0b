#include "programs/options.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace programs {
namespace {

using console::Language;

// The command line before the environment; an unknown environment value is
// no choice at all, an unknown argument refuses the run.
TEST(Options, CommandLineThenEnvironmentThenSerbian) {
  struct Case {
    std::vector<const char*> args;
    const char* env;
    Language language;
    bool refused;
  };
  const Case cases[] = {
      {{}, nullptr, Language::Serbian, false},
      {{}, "en", Language::English, false},
      {{}, "sr", Language::Serbian, false},
      {{}, "en_US.UTF-8", Language::Serbian, false},
      {{}, "", Language::Serbian, false},
      {{"--lang", "en"}, nullptr, Language::English, false},
      {{"--lang=en"}, "sr", Language::English, false},
      {{"--lang", "sr"}, "en", Language::Serbian, false},
      {{"--lang", "en", "--lang", "sr"}, nullptr, Language::Serbian, false},
      {{"--lang"}, nullptr, Language::Serbian, true},
      {{"--lang", "EN"}, nullptr, Language::Serbian, true},
      {{"--lang="}, nullptr, Language::Serbian, true},
      {{"en"}, nullptr, Language::Serbian, true},
      {{"-l", "en"}, nullptr, Language::Serbian, true},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"qelvo"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const Options o = parseOptions(static_cast<int>(argv.size()), argv.data(), c.env);
    std::string what;
    for (const char* a : c.args) what += std::string(a) + " ";
    what += c.env ? std::string("RFCALC_LANG=") + c.env : "";
    EXPECT_EQ(o.error.empty(), !c.refused) << what << ": " << o.error;
    if (!c.refused) {
      EXPECT_EQ(o.language, c.language) << what;
    }
  }
}

}  // namespace
}  // namespace programs
