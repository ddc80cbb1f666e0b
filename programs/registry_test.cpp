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
