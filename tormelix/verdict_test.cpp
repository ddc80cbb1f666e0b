// Every verdict of tormelix's four structures, both ways, through the
// dialogue and the command line.
#include "programs/testing/verdict_table.hpp"
#include "tormelix/dialogue.hpp"

namespace {

using programs::testing::VerdictCase;

TEST(TormelixVerdict, DialogueAndCommandLineAgree) {
  const VerdictCase cases[] = {
      {" W\rA\r1\r100\r", "wire --diameter 1 --length 100", 0, "INDUCTANCE IN ( nH )      104.83"},
      {" W\rS\r1\r104.83\r", "wire --diameter 1 --inductance 104.83", 0, "IND = 104.84 nH"},
      {" S\rA\r1\r10\r100\r", "strap --thickness 1 --width 10 --length 100", 0, "INDUCTANCE IN ( nH )"},
      {" C\rA\r10\r20\r10\r", "coil --diameter 10 --length 20 --turns 10", 0, "INDUCTANCE IN  ( µH )       .4"},
      {" C\rS\r10\r20\r.4\r", "coil --diameter 10 --length 20 --inductance .4", 0, "# OF TURNS                 10"},
      {" M\rA\r50\r100\r.125\r", "line --z0 50 --freq 100 --wavelengths .125", 0, "INDUCTANCE = 79.58 nH"},
      {" M\rS\r50\r100\r10\r", "line --z0 50 --freq 100 --inductance 10", 0, "MUST BE << 1 FOR GOOD APPROX !"},
      // Values no component has: the reason in place of the result.
      {" W\rA\r10\r1\r", "wire --diameter 10 --length 1", 1, "LENGTH TOO SHORT FOR ITS CROSS-SECTION - NO RESULT"},
      {" W\rA\r10\r5\r", "wire --diameter 10 --length 5", 1, "LENGTH TOO SHORT FOR ITS CROSS-SECTION - NO RESULT"},
      {" S\rA\r10\r10\r1\r", "strap --thickness 10 --width 10 --length 1", 1,
       "LENGTH TOO SHORT FOR ITS CROSS-SECTION - NO RESULT"},
      {" S\rS\r99999\r10\r100\r", "strap --thickness 99999 --width 10 --inductance 100", 1,
       "WANTED INDUCTANCE NOT REACHED - NO RESULT"},
      {" M\rA\r50\r100\r.3\r", "line --z0 50 --freq 100 --wavelengths 0.3", 1,
       "THIS LINE LENGTH GIVES NO INDUCTANCE - NO RESULT"},
      {" M\rA\r50\r100\r.25\r", "line --z0 50 --freq 100 --wavelengths .25", 1,
       "THIS LINE LENGTH GIVES NO INDUCTANCE - NO RESULT"},
      {" C\rA\r10\r20\r1e30\r", "coil --diameter 10 --length 20 --turns 1e30", 1, "VALUES OUT OF RANGE - NO RESULT"},
      // Entries refused and asked again.
      {" W\rA\r0\r", "wire --diameter 0 --length 100", 2, "Redo from start"},
      {" M\rA\r50\r-100\r", "line --z0 50 --freq -100 --wavelengths .1", 2, "Redo from start"},
  };
  for (const VerdictCase& c : cases)
    programs::testing::checkVerdict<console::TextConsole>("tormelix", &tormelix::run, c);
}

}  // namespace
