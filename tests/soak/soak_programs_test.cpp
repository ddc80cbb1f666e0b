// Every registered program under random keys, in its own console and number
// build; the printouts of the line programs go to a printer that takes some
// and refuses others.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "console/printer.hpp"
#include "programs/all.hpp"
#include "tests/soak/soak.hpp"

namespace programs {
void PrintTo(const Registered& r, std::ostream* os) { *os << r.program.name; }
}  // namespace programs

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

class Soak : public ::testing::TestWithParam<programs::Registered> {};

TEST_P(Soak, SurvivesRandomKeys) {
  const programs::Registered r = GetParam();
  auto habits = kHabits.find(r.program.name);
  Habits h = habits == kHabits.end() ? Habits{} : habits->second;
  auto body = [r](console::Terminal& t, console::Screen& s) {
    static int jobs = 0;
    console::CapturePrinter printer;
    printer.succeed = ++jobs % 3 != 0;
    programs::runDialogue(r.program, r.run, t, s, printer);
  };
  soak::expectSurvives(soak::plan(h.letters, body, h.expectedRuntimeErrors), {1, 2, 3, 4, 5});
}

INSTANTIATE_TEST_SUITE_P(Programs, Soak, ::testing::ValuesIn(programs::kRegistered),
                         [](const auto& info) { return std::string(info.param.program.name); });

}  // namespace
