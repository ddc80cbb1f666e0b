// Every verdict of pinet, through the dialogue and the command line.
#include "pinet/dialogue.hpp"
#include "programs/testing/verdict_table.hpp"

namespace {

using programs::testing::VerdictCase;

TEST(PinetVerdict, DialogueAndCommandLineAgree) {
  const VerdictCase cases[] = {
      {"2000\r50\r12\r7\r", "--rs 2000 --rl 50 --q 12 --freq 7", 0, "C1 =   120.94 pF"},
      {"50\r200\r10\r14\r", "--rs 50 --rl 200 --q 10 --freq 14", 0, "C1 =   740.73 pF"},
      // The warnings stay with the values.
      {"1000\r50\r4.36\r3.5\r", "--rs 1000 --rl 50 --q 4.36 --freq 3.5", 0, "L-network"},
      {"5\r50\r3\r7\r", "--rs 5 --rl 50 --q 3 --freq 7", 0, "L-network"},
      // A shunt capacitor that would be negative.
      {"500\r200\r1\r7\r", "--rs 500 --rl 200 --q 1 --freq 7", 1, "No solution: C2 would be negative"},
      {"1000\r50\r4.3\r3.5\r", "--rs 1000 --rl 50 --q 4.3 --freq 3.5", 1, "No solution: C2 would be negative"},
      {"600\r50\r3.3\r7\r", "--rs 600 --rl 50 --q 3.3 --freq 7", 1, "No solution: C2 would be negative"},
      // Q too low for the ratio: no network at all.
      {"1000\r50\r1\r7\r", "--rs 1000 --rl 50 --q 1 --freq 7", 1, "No solution"},
      // Entries the fields refuse with the tone and ask again.
      {"0\r", "--rs 0 --q 12 --freq 7", 2, "", true},
      {"2000\r-50\r", "--rs 2000 --rl -50 --q 12 --freq 7", 2, "", true},
      {"2000\r50\r0\r", "--rs 2000 --q 0 --freq 7", 2, "", true},
      {"2000\r50\r12\r-7\r", "--rs 2000 --q 12 --freq -7", 2, "", true},
  };
  for (const VerdictCase& c : cases) programs::testing::checkVerdict<console::WindowConsole>("pinet", &pinet::run, c);
}

}  // namespace
