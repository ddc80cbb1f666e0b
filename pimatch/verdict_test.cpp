// Every verdict of pimatch's design, through the dialogue and the command line.
#include "pimatch/dialogue.hpp"
#include "programs/testing/verdict_table.hpp"

namespace {

using programs::testing::VerdictCase;

TEST(PimatchVerdict, DialogueAndCommandLineAgree) {
  const VerdictCase cases[] = {
      {"50\r12.5\r3.5\r7.5\r100\r", "--ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 100", 0, "C1 =     1771.801 pF"},
      {"12.5\r50\r3.5\r7.5\r100\r", "--ra 12.5 --rl 50 --f1 3.5 --f2 7.5 --cs 100", 0,
       "Capacitance at the load end:    C1 ="},
      // A stray above the capacitor it is part of: no network.
      {"50\r12.5\r3.5\r7.5\r99999\r", "--ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 99999", 1,
       "No solution: the stray capacitance exceeds C1 = 1871.801 pF"},
      {"12.5\r50\r3.5\r7.5\r99999\r", "--ra 12.5 --rl 50 --f1 3.5 --f2 7.5 --cs 99999", 1,
       "No solution: the stray capacitance exceeds C2 ="},
      // Entries refused with the tone and asked again.
      {"0\r", "--ra 0 --f1 3.5 --f2 7.5 --cs 100", 2, "", true},
      {"50\r-5\r", "--ra 50 --rl -5 --f1 3.5 --f2 7.5 --cs 100", 2, "", true},
      {"50\r12.5\r3.5\r7.5\r0\r", "--ra 50 --rl 12.5 --f1 3.5 --f2 7.5 --cs 0", 2, "", true},
  };
  for (const VerdictCase& c : cases)
    programs::testing::checkVerdict<console::WindowConsole>("pimatch", &pimatch::run, c);
}

}  // namespace
