#include <gtest/gtest.h>

#include <string>

#include "console/testing/scripted_terminal.hpp"
#include "programs/all.hpp"

namespace programs {
namespace {

// CMake reads programs.def with its own pattern; it must find the same names.
TEST(Registry, CMakeReadsTheSameProgramsInTheSameOrder) {
  std::string names;
  for (const Program& p : kPrograms) names += (names.empty() ? "" : ",") + std::string(p.name);
  EXPECT_EQ(names, RFCALC_PROGRAMS);
}

TEST(Registry, FindsByName) {
  ASSERT_NE(find("coilhelix"), nullptr);
  EXPECT_EQ(find("coilhelix")->numbers, Numbers::Extended);
  EXPECT_EQ(find("rfcalc"), nullptr);
  EXPECT_EQ(find(""), nullptr);
}

// The suite's one executable is the program its last path component names;
// any other name (rfcalc itself, a near miss, none) is the launcher's.
TEST(Registry, StartedAsTheProgramItsNameNames) {
  const struct {
    const char* argv0;
    const char* program;  // nullptr: not a program
  } cases[] = {
      {"pinet", "pinet"},           {"/usr/bin/qelvo", "qelvo"},  {"./build/bin/coilhelix", "coilhelix"},
      {"rfcalc", nullptr},          {"/usr/bin/rfcalc", nullptr}, {"pinet-old", nullptr},
      {"/usr/bin/pinet/", nullptr}, {"PINET", nullptr},           {"", nullptr},
  };
  for (const auto& c : cases) {
    const Registered* r = startedAs(c.argv0);
    if (!c.program) {
      EXPECT_EQ(r, nullptr) << c.argv0;
    } else {
      ASSERT_NE(r, nullptr) << c.argv0;
      EXPECT_EQ(&r->program, find(c.program)) << c.argv0;
    }
  }
}

// Each dialogue starts in the console of its line and asks for a key; a
// window program's console has the number build of its line.
TEST(Registry, EveryDialogueStartsInItsConsole) {
  for (const Registered& r : kRegistered) {
    console::Screen screen;
    console::ScriptedTerminal term;
    console::CapturePrinter printer;
    EXPECT_THROW(runDialogue(r.program, r.run, term, screen, printer), console::ScriptExhausted) << r.program.name;
    EXPECT_NE(screen.dump().find_first_not_of(" \n"), std::string::npos) << r.program.name << ": a blank screen";
  }
  EXPECT_EQ(numberBuild(*find("coilhelix")), numeric::NumberBuild::Extended);
  EXPECT_EQ(numberBuild(*find("pinet")), numeric::NumberBuild::Real48);
}

}  // namespace
}  // namespace programs
