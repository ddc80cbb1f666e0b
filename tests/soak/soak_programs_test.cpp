// Every registered program under random keys, in its own console and number
// build; the printouts of the line programs go to a printer that takes some
// and refuses others.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/printer.hpp"
#include "programs/all.hpp"
#include "tests/soak/soak.hpp"

namespace {

// What a program answers to beyond digits and editing keys.
struct Habits {
  std::string letters;
  std::set<int> expectedRuntimeErrors;
};

const std::map<std::string_view, Habits> kHabits = {
    {"qelvo", {"DKNR", {}}},
    {"tormelix", {"CQSW", {}}},
    {"pimatch", {"Y", {}}},
    {"coilhelix", {"CHQY", {}}},
    {"picell", {"D", {}}},
    {"pinet", {"Y", {}}},
    // A word that is no number ends vhfamp with run-time error 106 on purpose.
    {"vhfamp", {"YNQ", {106}}},
};

// The language a soak runs the dialogue in, and the letters that answer
// there besides the program's habits (English takes Y and Q as well).
struct SoakRun {
  programs::Registered registered;
  console::Language language;
  std::string letters;
};

void PrintTo(const SoakRun& r, std::ostream* os) {
  *os << r.registered.program.name << " " << console::languageCode(r.language);
}

std::vector<SoakRun> runs() {
  std::vector<SoakRun> runs;
  for (const programs::Registered& r : programs::kRegistered) {
    auto habits = kHabits.find(r.program.name);
    const std::string letters = habits == kHabits.end() ? "" : habits->second.letters;
    runs.push_back({r, console::Language::Serbian, letters});
    if (r.program.translated()) runs.push_back({r, console::Language::English, letters + "QY"});
  }
  return runs;
}

class Soak : public ::testing::TestWithParam<SoakRun> {};

TEST_P(Soak, SurvivesRandomKeys) {
  const SoakRun run = GetParam();
  const programs::Registered r = run.registered;
  auto habits = kHabits.find(r.program.name);
  Habits h = habits == kHabits.end() ? Habits{} : habits->second;
  auto body = [r, language = run.language](console::Terminal& t, console::Screen& s) {
    static int jobs = 0;
    console::CapturePrinter printer;
    printer.succeed = ++jobs % 3 != 0;
    programs::runDialogue(r.program, r.run, t, s, printer, language);
  };
  soak::expectSurvives(soak::plan(run.letters, body, h.expectedRuntimeErrors), {1, 2, 3, 4, 5});
}

INSTANTIATE_TEST_SUITE_P(Programs, Soak, ::testing::ValuesIn(runs()), [](const auto& info) {
  const SoakRun& r = info.param;
  return std::string(r.registered.program.name) + (r.language == console::Language::English ? "InEnglish" : "");
});

}  // namespace
